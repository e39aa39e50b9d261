-- Companies of the state returns, each with its closed December 2024: Bahia (the DMA, with a few
-- documents), Mato Grosso do Sul and Mato Grosso (the GIA windows shown), Santa Catarina and Pará.
-- Codes 20 to 24, periods 2012 to 2412 (code x 100 + 12); each has its city, CNAE and exercise.
INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES
  (2927408, 'Salvador', 'BA', 2927408), (5002704, 'Campo Grande', 'MS', 5002704),
  (5103403, 'Cuiabá', 'MT', 5103403), (4205407, 'Florianópolis', 'SC', 4205407), (1501402, 'Belém', 'PA', 1501402)
ON CONFLICT (codigo_cidade) DO NOTHING;
UPDATE korva_fin.cidade SET codigo_gia = '38490' WHERE codigo_cidade = 2927408 AND codigo_gia IS NULL;
-- The DIPAM municipality codes of the São Paulo cities the demo's notes name (the last five digits of
-- the IBGE code stand in for them).
UPDATE korva_fin.cidade SET codigo_gia = lpad((codigo_ibge % 100000)::text, 5, '0')
 WHERE uf = 'SP' AND codigo_gia IS NULL AND codigo_ibge IS NOT NULL;
INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES
  ('40020000', 2927408), ('79002000', 5002704), ('78005000', 5103403), ('88010000', 4205407), ('66010000', 1501402)
ON CONFLICT (cep) DO NOTHING;

INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, tipo_pessoa, cgc, inscricao_estadual, uf, cep)
VALUES
  (20, 'Korva Bahia Comércio Ltda', 'Korva Bahia', 'J', '11444777000161', '12345678', 'BA', '40020000'),
  (21, 'Korva Mato Grosso do Sul Ltda', 'Korva MS', 'J', '22333444000181', '283456789', 'MS', '79002000'),
  (22, 'Korva Mato Grosso Ltda', 'Korva MT', 'J', '33444555000172', '131234560', 'MT', '78005000'),
  (23, 'Korva Santa Catarina Ltda', 'Korva SC', 'J', '44555666000163', '251234567', 'SC', '88010000'),
  (24, 'Korva Pará Ltda', 'Korva PA', 'J', '55666777000154', '151234567', 'PA', '66010000');
UPDATE korva_fis.empresa SET versao_pref = '0210', versao_front_end = '0004', cnae = '4639701'
 WHERE codigo_empresa BETWEEN 20 AND 24;

INSERT INTO korva_fis.configuracao_exercicio
       (codigo_empresa, data_inicio, data_final, contador_nome, contador_cpf, contador_crc, cep_escritorio_contabil,
        end_escritorio_contabil, num_escritorio_contabil, bairro_escritorio_contabil, fone_escritorio_contabil)
SELECT e.codigo_empresa, DATE '2024-01-01', DATE '2024-12-31', 'Ana Paula Ribeiro', '39053344705', 'CRC1234',
       e.cep, 'Rua do Contador', '100', 'Centro', '7133334444'
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa BETWEEN 20 AND 24;

INSERT INTO korva_fis.apuracao_icms
       (id_apuracao_icms, codigo_empresa, ano, mes, tipo, data_inicial, data_final, nome_contador, cpf_contador,
        crc_contador, usuario_apuracao, data_apuracao, usuario_fechamento, data_fechamento,
        valor_saida, valor_entrada, total_debito, total_credito, saldo_devedor, imposto_recolher)
SELECT e.codigo_empresa * 100 + 12, e.codigo_empresa, 2024, 12, 'P', DATE '2024-12-01', DATE '2024-12-31',
       'Ana Paula Ribeiro', '39053344705', 'CRC1234', 'DEMO', TIMESTAMP '2025-01-05 09:00:00', 'DEMO',
       TIMESTAMP '2025-01-05 10:00:00',
       CASE WHEN e.codigo_empresa = 20 THEN 3000.00 ELSE 0 END, CASE WHEN e.codigo_empresa = 20 THEN 1500.00 ELSE 0 END,
       CASE WHEN e.codigo_empresa = 20 THEN 540.00 ELSE 0 END, CASE WHEN e.codigo_empresa = 20 THEN 180.00 ELSE 0 END,
       CASE WHEN e.codigo_empresa = 20 THEN 360.00 ELSE 0 END, CASE WHEN e.codigo_empresa = 20 THEN 360.00 ELSE 0 END
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa BETWEEN 20 AND 24;

INSERT INTO korva_mat.natureza_operacao (cfop, descricao) VALUES
  (7101, 'Venda de produção do estabelecimento'), (3102, 'Compra para comercialização')
ON CONFLICT DO NOTHING;

-- Bahia's December: a sale in the state, a sale to Pernambuco, an export, a purchase from Sergipe issued
-- in November and entered in December, an import.
INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, documento, data_emissao, data_saida_entrada, situacao_nfe, cod_sit,
        uf_empresa, valor_total_nota, uf, numero_item, cfop, valor_contabil, valor_total_produtos, base_calculo_icms,
        aliquota_icms, valor_icms, valor_icms_isentas, valor_icms_outras)
VALUES
  (920001, 920001, 20, '2001', DATE '2024-12-03', DATE '2024-12-03', 'A', '00', 'BA', 2000.00, 'BA', 1, 5102, 2000.00, 2000.00, 2000.00, 18, 360.00, 0, 0),
  (920002, 920002, 20, '2002', DATE '2024-12-10', DATE '2024-12-10', 'A', '00', 'BA', 1000.00, 'PE', 1, 6102, 1000.00, 1000.00, 1000.00, 12, 120.00, 0, 0),
  (920003, 920003, 20, '2003', DATE '2024-12-15', DATE '2024-12-15', 'A', '00', 'BA', 1500.00, 'EX', 1, 7101, 1500.00, 1500.00, 0, 0, 0, 1500.00, 0);
INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, documento, data_emissao, data_saida_entrada, situacao_nfe, cod_sit,
        uf_empresa, valor_total_nota, uf, numero_item, cfop, valor_contabil, valor_total_produtos, base_calculo_icms,
        aliquota_icms, valor_icms, valor_icms_isentas, valor_icms_outras)
VALUES
  (920101, 920101, 20, '7001', DATE '2024-11-28', DATE '2024-12-02', 'A', '00', 'BA', 1500.00, 'SE', 1, 2102, 1500.00, 1500.00, 1500.00, 12, 180.00, 0, 0),
  (920102, 920102, 20, '7002', DATE '2024-12-12', DATE '2024-12-12', 'A', '00', 'BA', 800.00, 'EX', 1, 3102, 800.00, 800.00, 0, 0, 0, 0, 800.00);
-- The demo's product and material on every item, in the product's unit.
UPDATE korva_fis.v_nota_saida_icms n
   SET codigo_produto = 'CARR-65', unidade = (SELECT unidade FROM korva_fis.v_nota_saida_icms WHERE codigo_produto = 'CARR-65' AND id_nota_fiscal < 900000 LIMIT 1),
       quantidade = 1, valor_unitario = n.valor_total_produtos
 WHERE n.id_nota_fiscal BETWEEN 920001 AND 920003;
UPDATE korva_fis.v_nota_entrada_icms n
   SET codigo_produto = 'CARR-65', codigo_material = 5002,
       unidade = (SELECT unidade FROM korva_fis.v_nota_entrada_icms WHERE codigo_material = 5002 AND id_nota_fiscal < 900000 LIMIT 1),
       quantidade = 1, valor_unitario = n.valor_total_produtos
 WHERE n.id_nota_fiscal BETWEEN 920101 AND 920102;
