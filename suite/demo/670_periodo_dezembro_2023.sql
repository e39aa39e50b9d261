-- December 2023 of the demo company, the last month of layout 017: the exercise of 2023, the period
-- computed and closed in January 2024 with its IPI ledger row, and a few documents of the month: a sale
-- to Mercado Central, a consumer note (model 65) with its item, a purchase from Atacadista Bandeirante
-- and a purchase without observation that settles supplies of the sale and of the purchase
-- (korva_mat.nota_entrada_documentos), which layout 017 lists in 0450, C110 and C113.
--
-- Period id 13, note ids 7301-7304, item ids 7301-7304, referenced documents 1-2.

INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, contador_nome, contador_cpf,
                                              contador_crc)
VALUES (1, DATE '2023-01-01', DATE '2023-12-31', 'Ana Paula Ribeiro', '39053344705', 'SP-123456/O-8');

INSERT INTO korva_fis.apuracao_icms
       (id_apuracao_icms, codigo_empresa, ano, mes, tipo, data_inicial, data_final, nome_contador, cpf_contador,
        crc_contador, id_entidade_escritorio, id_historico_icms)
VALUES (13, 1, 2023, 12, 'P', DATE '2023-12-01', DATE '2023-12-31', 'Ana Paula Ribeiro', '39053344705',
        'SP-123456/O-8', 100, 8);
SELECT setval('korva_fis.sq_apuracao_icms', greatest(13, (SELECT last_value FROM korva_fis.sq_apuracao_icms)));

-- The sale and the consumer note.
INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, registro_efd, modelo, serie, documento, chave_nfe, data_emissao,
        data_saida_entrada, situacao_nfe, cod_sit, origem, id_categoria_pedido, categoria, uf_empresa,
        valor_total_nota, id_entidade, consumidor_final, numero_item, codigo_produto, quantidade, unidade,
        valor_unitario, valor_total_produtos, valor_contabil, cfop, cst_icms, base_calculo_icms, aliquota_icms,
        valor_icms, cst_ipi, base_calculo_ipi, aliquota_ipi, vlr_ipi_item, base_calculo_icms_st, aliquota_icms_st,
        valor_icms_st, cst_pis, cst_cofins, cod_cta_item) VALUES
  (7301, 7301, 1, 'C100', '55', '1', '901', '35231247318295000102550010000009011000009010', '2023-12-05',
   '2023-12-05', 'A', '00', 'V', 1, 'Venda de mercadorias', 'SP', 2000.00, 201, 0, 1, 'NB-14', 20, 'UN', 100.00,
   2000.00, 2000.00, 5102, 0, 2000.00, 18, 360.00, 53, 0, 0, 0, 0, 0, 0, '01', '01', '3.1.1.01'),
  (7302, 7302, 1, 'C100', '65', '2', '45', '35231247318295000102650020000000451000000450', '2023-12-12',
   '2023-12-12', 'A', '00', 'V', 2, 'Venda a consumidor final', 'SP', 300.00, NULL, 1, 1, 'CEL-5G', 3, 'UN',
   100.00, 300.00, 300.00, 5102, 0, 300.00, 18, 54.00, 53, 0, 0, 0, 0, 0, 0, '01', '01', '3.1.1.01');
UPDATE korva_fis.v_nota_saida_icms n
   SET cnpj_cpf = e.cgc, ie = e.rg_inscricao, razao_social = e.nome, codigo_municipio = e.codigo_municipio,
       uf = e.uf, tipo_pessoa = e.tipo_pessoa, codigo_cliente = c.codigo_cliente
  FROM korva_ven.entidade e
  LEFT JOIN korva_fin.cliente c ON c.id_entidade = e.id_entidade
 WHERE e.id_entidade = n.id_entidade AND n.id_nota_fiscal = 7301;
UPDATE korva_fis.v_nota_saida_icms n
   SET codigo_material = p.codigo_material, ncm = p.classificacao_fiscal, descricao = p.descricao,
       gtin = coalesce(p.codigo_barras, 'SEM GTIN')
  FROM korva_ven.produto p
 WHERE p.codigo_produto = n.codigo_produto AND n.id_nota_fiscal IN (7301, 7302);

-- The purchase, and the purchase of office material that settles supplies of both notes above it.
INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, serie, documento, chave_nfe, data_emissao, data_saida_entrada,
        cod_sit, origem, id_categoria_nota_entrada, categoria, uf_empresa, valor_total_nota, valor_difal,
        id_entidade, numero_item, codigo_material, quantidade, unidade, valor_unitario, valor_total_produtos,
        valor_contabil, cfop, cst_icms, base_calculo_icms, aliquota_icms, valor_icms, valor_icms_outras,
        cst_ipi, base_calculo_ipi, aliquota_ipi, vlr_ipi_item, base_calculo_icms_st, aliquota_icms_st,
        valor_icms_st, diferencial_aliquota_icms, valor_icms_diferencial, cst_pis, cst_cofins, cod_cta_item) VALUES
  (7303, 7303, 1, '1', '7303', '35231260746948000112550010000073031000073030', '2023-12-06', '2023-12-07', '00', 'FE',
   1, 'Compra para comercialização', 'SP', 1500.00, 0, 301, 1, 5001, 15, 'UN', 100.00, 1500.00, 1500.00, 1102,
   0, 1500.00, 18, 270.00, 0, 49, 0, 0, 0, 0, 0, 0, 0, 0, '50', '50', '1.1.3.01'),
  (7304, 7304, 1, '1', '7304', '35231260746948000112550010000073041000073040', '2023-12-14', '2023-12-15', '00', 'FE',
   1, 'Compra para comercialização', 'SP', 200.00, 0, 301, 1, 5001, 2, 'UN', 100.00, 200.00, 200.00, 1102,
   0, 200.00, 18, 36.00, 0, 49, 0, 0, 0, 0, 0, 0, 0, 0, '50', '50', '1.1.3.01');
UPDATE korva_fis.v_nota_entrada_icms n
   SET cnpj_cpf = e.cgc, ie = e.rg_inscricao, razao_social = e.nome, codigo_municipio = e.codigo_municipio,
       uf = e.uf, tipo_pessoa = e.tipo_pessoa
  FROM korva_ven.entidade e
 WHERE e.id_entidade = n.id_entidade AND n.id_nota_fiscal IN (7303, 7304);
UPDATE korva_fis.v_nota_entrada_icms n
   SET ncm = m.classificacao_fiscal, descricao = m.nome
  FROM korva_mat.material m
 WHERE m.codigo_material = n.codigo_material AND n.id_nota_fiscal IN (7303, 7304);
INSERT INTO korva_mat.nota_saida (id_nota_fiscal, codigo_empresa) VALUES (7301, 1) ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada,
                                               nota_saida_relacionada, nota_entrada_relacionada) VALUES
  (1, 7304, 7301, NULL),
  (2, 7304, NULL, 7303);

-- Computed as the ledger window's apurar does, then closed on 05/01/2024 with the book's totals.
CALL pkg_apuracao_icms.apurar_feef(1, DATE '2023-12-01', DATE '2023-12-31', 13, 0, 1);
CALL pkg_apuracao_icms.apurar_fundersul(1, DATE '2023-12-01', DATE '2023-12-31', 13, 0, 1);
CALL pkg_apuracao_icms.apurar_fundeinfra(1, DATE '2023-12-01', DATE '2023-12-31', 13, 0, NULL);
CALL pkg_apuracao_icms_st.apurar_icms_st(13);
CALL pkg_apuracao_difal.apurar_difal(13);
CALL pkg_apuracao_icms.gerar_apuracao_icms(1, DATE '2023-12-01', DATE '2023-12-31', 13, 0, 1);
UPDATE korva_fis.apuracao_icms a
   SET usuario_apuracao = 'DEMO', data_apuracao = TIMESTAMP '2024-01-05 09:00:00',
       usuario_fechamento = 'DEMO', data_fechamento = TIMESTAMP '2024-01-05 10:00:00',
       saldo_credor_periodo_anterior = r.saldo_credor_icms, saldo_credor_transportar = r.saldocr_trans_seguinte_icms,
       total_debito = r.total_debito_imposto_icms, total_credito = r.total_credito_imposto_icms,
       saldo_devedor = r.saldo_devedor_icms, imposto_recolher = r.imposto_recolher_icms, deducao = r.deducao_icms,
       estorno_credito = r.estornos_credito_icms, estorno_debito = r.estornos_debito_icms,
       valor_saida = r.valor_imposto_icms_debito, valor_entrada = r.valor_imposto_icms_credito,
       id_tabela_obrigacao_icms = 1, codigo_receita_efd = '046-2', data_vencimento_recolher = DATE '2024-01-20'
  FROM pkg_apuracao_icms.resumo_apuracao_icms('2023-12-01', '2023-12-31', 1, 13) r
 WHERE a.id_apuracao_icms = 13;
INSERT INTO korva_fis.apuracao_ipi
       (id_apuracao_ipi, codigo_empresa, ano, mes, data_inicial, data_final, tipo_escrituracao, atividade_preponderante,
        nome_contador, cpf_contador, crc_contador, id_entidade_escritorio, usuario_apuracao, data_apuracao,
        usuario_fechamento, data_fechamento)
SELECT id_apuracao_icms, codigo_empresa, ano, mes, data_inicial, data_final, tipo_escrituracao, atividade_preponderante,
       nome_contador, cpf_contador, crc_contador, id_entidade_escritorio, usuario_apuracao, data_apuracao,
       usuario_fechamento, data_fechamento
  FROM korva_fis.apuracao_icms
 WHERE id_apuracao_icms = 13;

-- The demo starts with an empty call log.
TRUNCATE korva_fis.log_chamada_apuracao;
