-- The Pará company's December 2024 (period 2412) for the DIEF: its address and phone, the ledger's
-- totals, a purchase from São Paulo and a sale in Belém, both with ICMS-ST and the "Operação ST DIEF"
-- of their CFOPs, and an ordinary sale. The declaration itself is typed in the window.
-- Belém's municipality code of the DIEF.
UPDATE korva_fin.cidade SET codigo_gia = '427' WHERE codigo_cidade = 1501402 AND codigo_gia IS NULL;

UPDATE korva_fis.empresa
   SET endereco = 'Avenida Presidente Vargas, 800', bairro = 'Campina', telefone = '(91) 3241-5500',
       e_mail = 'fiscal.pa@korva.example'
 WHERE codigo_empresa = 24;

INSERT INTO korva_mat.natureza_operacao (cfop, descricao) VALUES
  (2403, 'Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária'),
  (5405, 'Venda de mercadoria adquirida com substituição tributária, como contribuinte substituído'),
  (5102, 'Venda de mercadoria adquirida ou recebida de terceiros')
ON CONFLICT DO NOTHING;
UPDATE korva_mat.natureza_operacao SET operacao_st_dief = 2 WHERE cfop = 2403;
UPDATE korva_mat.natureza_operacao SET operacao_st_dief = 1 WHERE cfop = 5405;

INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, documento, data_emissao, data_saida_entrada, situacao_nfe, cod_sit,
        uf_empresa, valor_total_nota, cnpj_cpf, tipo_pessoa, uf, numero_item, cfop, valor_contabil, valor_total_produtos,
        base_calculo_icms, aliquota_icms, valor_icms, base_calculo_icms_st, valor_icms_st)
VALUES
  (924101, 924101, 24, '8801', DATE '2024-12-04', DATE '2024-12-06', 'A', '00', 'PA', 1180.00, '47318295000102', 'J',
   'SP', 1, 2403, 1180.00, 1000.00, 1000.00, 7, 70.00, 1400.00, 180.00);

INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, documento, data_emissao, data_saida_entrada, situacao_nfe, cod_sit,
        uf_empresa, valor_total_nota, cnpj_cpf, tipo_pessoa, uf, codigo_municipio, numero_item, cfop, valor_contabil,
        valor_total_produtos, base_calculo_icms, aliquota_icms, valor_icms, base_calculo_icms_st, valor_icms_st)
VALUES
  (924201, 924201, 24, '2401', DATE '2024-12-11', DATE '2024-12-11', 'A', '00', 'PA', 650.00, '123.456.789-09', 'F',
   'PA', '1501402', 1, 5405, 650.00, 650.00, 0, 0, 0, 0, 0),
  (924202, 924202, 24, '2402', DATE '2024-12-18', DATE '2024-12-18', 'A', '00', 'PA', 2000.00, '11222333000181', 'J',
   'PA', '1501402', 1, 5102, 2000.00, 2000.00, 2000.00, 17, 340.00, 0, 0),
  (924203, 924203, 24, '2403', DATE '2024-12-20', DATE '2024-12-20', 'A', '00', 'PA', 880.00, '11222333000181', 'J',
   'PA', '1501402', 1, 5405, 880.00, 800.00, 0, 0, 0, 800.00, 80.00);

-- The demo's product and material on every item, in the product's unit.
UPDATE korva_fis.v_nota_saida_icms n
   SET codigo_produto = 'CARR-65', unidade = (SELECT unidade FROM korva_fis.v_nota_saida_icms WHERE codigo_produto = 'CARR-65' AND id_nota_fiscal < 900000 LIMIT 1),
       quantidade = 1, valor_unitario = n.valor_total_produtos
 WHERE n.id_nota_fiscal BETWEEN 924201 AND 924203;
UPDATE korva_fis.v_nota_entrada_icms n
   SET codigo_produto = 'CARR-65', codigo_material = 5002,
       unidade = (SELECT unidade FROM korva_fis.v_nota_entrada_icms WHERE codigo_material = 5002 AND id_nota_fiscal < 900000 LIMIT 1),
       quantidade = 1, valor_unitario = n.valor_total_produtos
 WHERE n.id_nota_fiscal = 924101;

UPDATE korva_fis.apuracao_icms
   SET valor_saida = 340.00, total_debito = 340.00, valor_entrada = 70.00, total_credito = 70.00,
       saldo_devedor = 270.00, imposto_recolher = 270.00,
       devolucao_saida_debito_e110 = 0, devolucao_saida_credito_e110 = 0
 WHERE id_apuracao_icms = 2412;
