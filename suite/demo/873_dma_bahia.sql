-- The Bahia company's December (20, period 2012) as the main job writes its DMA: besides the notes of
-- 800_retornos_estaduais.sql, a fixed asset bought in the state and use-and-consumption material from
-- São Paulo (record 13), goods under substitution from São Paulo with the ICMS-ST retained by the
-- supplier (records 08 and 16), a sale in the state withholding ICMS-ST (record 16), a cancelled sale
-- (in no record) and a credit adjustment of the ledger (record 14). The period row holds the ledger
-- of these notes; the ledger window saves it before the DMA, without the history of returned sales.
--
-- Note ids: exits 873001-873002, entries 873101-873103.
INSERT INTO korva_mat.natureza_operacao (cfop, descricao) VALUES
  (5401, 'Venda de produção do estabelecimento em operação com produto sujeito a ST')
ON CONFLICT DO NOTHING;

INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, sequencial_nota, codigo_empresa, documento, especie, serie, data_emissao,
        data_saida_entrada, situacao_nfe, cod_sit, uf_empresa, valor_total_nota, uf, numero_item, cfop, codigo_produto,
        unidade, quantidade, valor_unitario, valor_contabil, valor_total_produtos, base_calculo_icms, aliquota_icms,
        valor_icms, valor_icms_isentas, valor_icms_outras, base_calculo_icms_st, valor_icms_st)
VALUES
  (873001, 873001, 873001, 20, '2004', 'NFE', '1', DATE '2024-12-18', DATE '2024-12-18', 'A', '00', 'BA', 843.20, 'BA', 1,
   5401, 'CARR-65', 'UN', 4, 200.00, 843.20, 800.00, 800.00, 18, 144.00, 0, 0, 1040.00, 43.20),
  (873002, 873002, 873002, 20, '2005', 'NFE', '1', DATE '2024-12-19', DATE '2024-12-19', 'C', '02', 'BA', 500.00, 'BA', 1,
   5102, 'CARR-65', 'UN', 2, 250.00, 500.00, 500.00, 500.00, 18, 90.00, 0, 0, 0, 0);
INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, sequencial_nota, codigo_empresa, documento, especie, serie, data_emissao,
        data_saida_entrada, situacao_nfe, cod_sit, uf_empresa, valor_total_nota, uf, numero_item, cfop, codigo_produto,
        codigo_material, unidade, quantidade, valor_unitario, valor_contabil, valor_total_produtos, base_calculo_icms,
        aliquota_icms, valor_icms, valor_icms_isentas, valor_icms_outras, base_calculo_icms_st, valor_icms_st)
VALUES
  (873101, 873101, 873101, 20, '7003', 'NFE', '1', DATE '2024-12-05', DATE '2024-12-06', 'A', '00', 'BA', 600.00, 'BA', 1,
   1551, 'CARR-65', 5002, 'UN', 1, 600.00, 600.00, 600.00, 0, 0, 0, 0, 600.00, 0, 0),
  (873102, 873102, 873102, 20, '7004', 'NFE', '1', DATE '2024-12-09', DATE '2024-12-11', 'A', '00', 'BA', 250.00, 'SP', 1,
   2556, 'CARR-65', 5002, 'UN', 5, 50.00, 250.00, 250.00, 0, 0, 0, 0, 250.00, 0, 0),
  (873103, 873103, 873103, 20, '7005', 'NFE', '1', DATE '2024-12-16', DATE '2024-12-17', 'A', '00', 'BA', 1098.00, 'SP', 1,
   2403, 'CARR-65', 5002, 'UN', 10, 100.00, 1098.00, 1000.00, 1000.00, 7, 70.00, 0, 0, 1400.00, 98.00);

-- A credit of the ledger outside the notes.
INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor, origem) VALUES (2012, 3, 30.00, 'M');

-- December's ledger: debits 360 + 120 + 144, credits 180 + 70 of the notes and the adjustment of 30.
UPDATE korva_fis.apuracao_icms
   SET valor_saida = 624.00, valor_entrada = 250.00, total_debito = 624.00, total_credito = 280.00,
       saldo_credor_periodo_anterior = 0, saldo_devedor = 344.00, imposto_recolher = 344.00, saldo_credor_transportar = 0,
       devolucao_saida_debito_e110 = 0, devolucao_saida_credito_e110 = 0
 WHERE id_apuracao_icms = 2012;
