-- Santa Catarina's December (company 23, period 2312) for the DIME: entries from Paraná and from the
-- state, sales in the state to a company and to a person, a sale to São Paulo, a sale with ICMS-ST of
-- an order category in record 54, an ST ledger row and two adjustment entries (another debit, another
-- credit).
UPDATE korva_fis.apuracao_icms
   SET valor_saida = 588.00, valor_entrada = 300.00, total_debito = 638.00, total_credito = 330.00,
       saldo_credor_periodo_anterior = 0, saldo_devedor = 308.00, imposto_recolher = 308.00, saldo_credor_transportar = 0,
       devolucao_saida_debito_e110 = 0, devolucao_saida_credito_e110 = 0
 WHERE id_apuracao_icms = 2312;

INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, documento, data_emissao, data_saida_entrada, situacao_nfe, cod_sit,
        uf_empresa, valor_total_nota, uf, tipo_pessoa, ie, tipo_item, numero_item, cfop, quantidade, valor_unitario,
        valor_contabil, valor_total_produtos, base_calculo_icms, aliquota_icms, valor_icms, valor_icms_isentas,
        valor_icms_outras, base_calculo_icms_st, valor_icms_st)
VALUES
  (923001, 923001, 23, '3001', DATE '2024-12-03', DATE '2024-12-03', 'A', '00', 'SC', 1000.00, 'SC', 'J', '252345678', 'P', 1, 5102, 1, 1000.00, 1000.00, 1000.00, 1000.00, 17, 170.00, 0, 0, 0, 0),
  (923002, 923002, 23, '3002', DATE '2024-12-05', DATE '2024-12-05', 'A', '00', 'SC', 200.00, 'SC', 'F', NULL, 'P', 1, 5102, 1, 200.00, 200.00, 200.00, 200.00, 17, 34.00, 0, 0, 0, 0),
  (923003, 923003, 23, '3003', DATE '2024-12-10', DATE '2024-12-10', 'A', '00', 'SC', 2000.00, 'SP', 'J', '110042490114', 'P', 1, 6102, 2, 1000.00, 2000.00, 2000.00, 2000.00, 12, 240.00, 0, 0, 0, 0),
  (923004, 923004, 23, '3004', DATE '2024-12-18', DATE '2024-12-18', 'A', '00', 'SC', 850.00, 'SC', 'J', '253456789', 'P', 1, 5403, 1, 800.00, 850.00, 800.00, 800.00, 17, 144.00, 0, 0, 1100.00, 50.00);
INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, documento, data_emissao, data_saida_entrada, situacao_nfe, cod_sit,
        uf_empresa, valor_total_nota, uf, tipo_pessoa, numero_item, cfop, quantidade, valor_unitario, valor_contabil,
        valor_total_produtos, base_calculo_icms, aliquota_icms, valor_icms, valor_icms_isentas, valor_icms_outras)
VALUES
  (923101, 923101, 23, '8101', DATE '2024-11-29', DATE '2024-12-02', 'A', '00', 'SC', 1500.00, 'PR', 'J', 1, 2102, 1, 1500.00, 1500.00, 1500.00, 1500.00, 12, 180.00, 0, 0),
  (923102, 923102, 23, '8102', DATE '2024-12-09', DATE '2024-12-09', 'A', '00', 'SC', 800.00, 'SC', 'J', 1, 1102, 1, 800.00, 800.00, 800.00, 700.00, 17, 119.00, 100.00, 0);

INSERT INTO korva_ven.categoria_pedido (id_categoria_pedido, descricao, registro_54, livro_fiscal, tipo_registro_54)
VALUES (2301, 'Venda com substituição tributária', 1, 1, 'I')
ON CONFLICT (id_categoria_pedido) DO NOTHING;
INSERT INTO korva_mat.nota_saida (id_nota_fiscal, codigo_empresa, data_emissao, situacao, id_categoria_pedido, valor_total)
SELECT id_nota_fiscal, codigo_empresa, data_emissao, 'A', CASE WHEN cfop = 5403 THEN 2301 END, valor_total_nota
  FROM korva_fis.v_nota_saida_icms WHERE id_nota_fiscal BETWEEN 923001 AND 923004;
INSERT INTO korva_mat.nota_entrada (id_nota_fiscal, codigo_empresa, uf, data_livro, situacao, valor_total)
SELECT id_nota_fiscal, codigo_empresa, uf, data_saida_entrada, 'A', valor_total_nota
  FROM korva_fis.v_nota_entrada_icms WHERE id_nota_fiscal BETWEEN 923101 AND 923102;

INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms, uf, valor_saida, saldo_credor_periodo_anterior, total_debito,
                                        imposto_recolher, saldo_credor_transportar)
VALUES (2312, 'SC', 50.00, 0, 50.00, 50.00, 0);
INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, codigo_ajuste, observacao, valor, origem, automatico)
VALUES (2312, 1, 'SC009999', 'Outros débitos do período', 50.00, 'M', 0),
       (2312, 3, 'SC029999', 'Outros créditos do período', 30.00, 'M', 0);
-- The demo's product and material on every item, in the product's unit.
UPDATE korva_fis.v_nota_saida_icms n
   SET codigo_produto = 'CARR-65',
       unidade = (SELECT unidade FROM korva_fis.v_nota_saida_icms WHERE codigo_produto = 'CARR-65' AND id_nota_fiscal < 900000 LIMIT 1)
 WHERE n.id_nota_fiscal BETWEEN 923001 AND 923004;
UPDATE korva_fis.v_nota_entrada_icms n
   SET codigo_produto = 'CARR-65', codigo_material = 5002,
       unidade = (SELECT unidade FROM korva_fis.v_nota_entrada_icms WHERE codigo_material = 5002 AND id_nota_fiscal < 900000 LIMIT 1)
 WHERE n.id_nota_fiscal BETWEEN 923101 AND 923102;
