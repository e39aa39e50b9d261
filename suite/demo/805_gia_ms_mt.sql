-- The December GIA data of the Mato Grosso do Sul (21) and Mato Grosso (22) companies.
--   MS: a sale in the state, differential-rate entries from SP (group X) and from BA (group Y), and a
--       credit adjustment entry of the GIA on the period row 2112 (lines 02, 03, 04 and 51).
--   MT: stock of three material classes (raw material, goods, consumption material), a CT-e and a
--       CTRC freight note in Cuiabá (ANEXOI), interstate notes from SP and to GO (ANEXOIII) and a
--       credit adjustment (ANEXOVI) on the period row 2212.
UPDATE korva_fin.cidade SET codigo_gia = '00340' WHERE codigo_cidade = 5103403 AND codigo_gia IS NULL;
UPDATE korva_mat.estado SET codigo_regiao_uf = 'DE' WHERE uf = 'MT';
UPDATE korva_fis.empresa
   SET tipo_contribuinte = '01', escrita_contabil_regular = 'S', data_jucemat = DATE '2015-03-02',
       data_sefaz = DATE '2015-03-20', fone = '(65)3322-1100'
 WHERE codigo_empresa = 22;

INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, tipo, estorno, efd_gia, dief) VALUES
  (9801, 'Crédito outorgado (GIA)', 2.18, 'C', 0, 1, 0),
  (9802, 'Outros créditos (GIA)', 7.99, 'C', 0, 1, 0)
ON CONFLICT (id_historico_icms) DO NOTHING;
INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor, origem) VALUES
  (2112, 9801, 45.00, 'M'), (2212, 9802, 60.00, 'M');

INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, sequencial_nota, codigo_empresa, documento, data_emissao, data_saida_entrada,
        situacao_nfe, cod_sit, uf_empresa, valor_total_nota, uf, codigo_municipio, especie, numero_item, cfop,
        valor_contabil, valor_total_produtos, base_calculo_icms, aliquota_icms, valor_icms, valor_icms_isentas,
        valor_icms_outras)
VALUES
  (921001, 921001, 921001, 21, '3001', DATE '2024-12-04', DATE '2024-12-04', 'A', '00', 'MS', 2500.00, 'MS', '5002704', 'NFE', 1, 5102, 2500.00, 2500.00, 2500.00, 17, 425.00, 0, 0),
  (922001, 922001, 922001, 22, '4001', DATE '2024-12-05', DATE '2024-12-05', 'A', '00', 'MT', 900.00, 'MT', '5103403', 'NFE', 1, 5102, 900.00, 900.00, 900.00, 17, 153.00, 0, 0),
  (922002, 922002, 922002, 22, '4002', DATE '2024-12-09', DATE '2024-12-09', 'A', '00', 'MT', 1200.00, 'GO', '5208707', 'NFE', 1, 6102, 1200.00, 1200.00, 1200.00, 12, 144.00, 0, 0),
  (922003, 922003, 922003, 22, '4003', DATE '2024-12-11', DATE '2024-12-11', 'A', '00', 'MT', 350.00, 'MT', '5103403', 'CTE', 1, 5353, 350.00, 350.00, 350.00, 12, 42.00, 0, 0),
  (922004, 922004, 922004, 22, '4004', DATE '2024-12-12', DATE '2024-12-12', 'A', '00', 'MT', 150.00, 'MT', '5103403', 'NFE', 1, 5353, 150.00, 150.00, 150.00, 12, 18.00, 0, 0);
INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, sequencial_nota, codigo_empresa, documento, data_emissao, data_saida_entrada,
        situacao_nfe, cod_sit, uf_empresa, valor_total_nota, uf, numero_item, cfop, valor_contabil, valor_total_produtos,
        base_calculo_icms, aliquota_icms, valor_icms, valor_icms_isentas, valor_icms_outras,
        base_calculo_icms_diferencial, aliquota_icms_diferencial, valor_icms_diferencial)
VALUES
  (921101, 921101, 921101, 21, '8001', DATE '2024-12-06', DATE '2024-12-06', 'A', '00', 'MS', 1000.00, 'SP', 1, 2556, 1000.00, 1000.00, 1000.00, 12, 120.00, 0, 0, 1000.00, 5, 50.00),
  (921102, 921102, 921102, 21, '8002', DATE '2024-12-13', DATE '2024-12-13', 'A', '00', 'MS', 400.00, 'BA', 1, 2556, 400.00, 400.00, 400.00, 7, 28.00, 0, 0, 400.00, 10, 40.00),
  (922101, 922101, 922101, 22, '9001', DATE '2024-11-20', DATE '2024-11-20', 'A', '00', 'MT', 3000.00, 'MT', 1, 1101, 3000.00, 3000.00, 3000.00, 17, 510.00, 0, 0, NULL, NULL, NULL),
  (922102, 922102, 922102, 22, '9002', DATE '2024-12-02', DATE '2024-12-02', 'A', '00', 'MT', 800.00, 'SP', 1, 2102, 800.00, 800.00, 800.00, 12, 96.00, 0, 0, NULL, NULL, NULL),
  (922103, 922103, 922103, 22, '9003', DATE '2024-12-03', DATE '2024-12-03', 'A', '00', 'MT', 250.00, 'MT', 1, 1556, 250.00, 250.00, 0, 0, 0, 0, 250.00, NULL, NULL, NULL);

-- MT's stock classes: three families, one material each, on the MT notes above.
INSERT INTO korva_mat.familia (codigo_familia, descricao) VALUES
  (9801, 'Matérias-primas GIA'), (9802, 'Mercadorias GIA'), (9803, 'Material de consumo GIA')
ON CONFLICT (codigo_familia) DO NOTHING;
INSERT INTO korva_mat.material (codigo_material, nome, codigo_familia, codigo_unidade_medida)
SELECT v.c, v.n, v.f, (SELECT min(codigo_unidade_medida) FROM korva_mat.unidade_medida)
  FROM (VALUES (98001, 'Soja em grão', 9801), (98002, 'Farelo de soja', 9802), (98003, 'Sacaria', 9803)) AS v(c, n, f)
ON CONFLICT (codigo_material) DO NOTHING;
INSERT INTO korva_fis.classificacao_material_gia (id_classificacao_material_gia, codigo_empresa, codigo_familia, tipo) VALUES
  (9801, 22, 9801, 'PR'), (9802, NULL, 9802, 'ME'), (9803, 22, 9803, 'MC');
UPDATE korva_fis.v_nota_entrada_icms SET codigo_material = 98001 WHERE id_nota_fiscal = 922101;
UPDATE korva_fis.v_nota_entrada_icms SET codigo_material = 98002 WHERE id_nota_fiscal = 922102;
UPDATE korva_fis.v_nota_entrada_icms SET codigo_material = 98003 WHERE id_nota_fiscal = 922103;
UPDATE korva_fis.v_nota_saida_icms SET codigo_material = 98002 WHERE id_nota_fiscal = 922001;

-- MT's transport services: the CT-e 4003 and the freight note 4004 of a CTRC collected in Cuiabá.
INSERT INTO korva_fis.cte (id_cte, id_nota_fiscal) VALUES (9801, 922003);
INSERT INTO korva_pec.ctrc (id_ctrc, codigo_empresa, numero_ctrc, data_emissao, id_cidade_coleta) VALUES
  (9801, 22, 'CT-22-1', DATE '2024-12-12', 5103403);
INSERT INTO korva_pec.frete_ctrc (id_frete_ctrc, id_nota_fiscal, id_ctrc, id_cidade_coleta) VALUES
  (9801, 922004, 9801, 5103403);

-- The ledger window saves the period row before the GIA: its returns code is required.
UPDATE korva_fis.apuracao_icms SET id_historico_icms = 8 WHERE id_apuracao_icms IN (2112, 2212) AND id_historico_icms IS NULL;

-- The demo's product and material on every item of these notes, in the product's unit, where none is named.
UPDATE korva_fis.v_nota_saida_icms n
   SET codigo_produto = 'CARR-65',
       unidade = (SELECT unidade FROM korva_fis.v_nota_saida_icms WHERE codigo_produto = 'CARR-65' AND id_nota_fiscal < 900000 LIMIT 1)
 WHERE n.id_nota_fiscal BETWEEN 921000 AND 922999 AND n.codigo_produto IS NULL;
UPDATE korva_fis.v_nota_entrada_icms n
   SET codigo_produto = coalesce(n.codigo_produto, 'CARR-65'), codigo_material = coalesce(n.codigo_material, 5002),
       unidade = coalesce(n.unidade, (SELECT unidade FROM korva_fis.v_nota_entrada_icms WHERE codigo_material = 5002
                                        AND id_nota_fiscal < 900000 LIMIT 1))
 WHERE n.id_nota_fiscal BETWEEN 921000 AND 922999;
