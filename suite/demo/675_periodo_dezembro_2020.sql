-- December 2020 of the demo company, a month of layout 014 (establishment classification "00"): the
-- exercise of 2020, the period computed
-- and closed in January 2021 with its IPI ledger row, a sale to Mercado Central and a purchase from
-- Atacadista Bandeirante.
--
-- Period id 20, note ids 7201-7202, item ids 7201-7202.

INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, contador_nome, contador_cpf,
                                              contador_crc)
VALUES (1, DATE '2020-01-01', DATE '2020-12-31', 'Ana Paula Ribeiro', '39053344705', 'SP-123456/O-8');

INSERT INTO korva_fis.apuracao_icms
       (id_apuracao_icms, codigo_empresa, ano, mes, tipo, data_inicial, data_final, nome_contador, cpf_contador,
        crc_contador, id_entidade_escritorio, id_historico_icms, efd_clas_estab_ind)
VALUES (20, 1, 2020, 12, 'P', DATE '2020-12-01', DATE '2020-12-31', 'Ana Paula Ribeiro', '39053344705',
        'SP-123456/O-8', 100, 8, '00');
SELECT setval('korva_fis.sq_apuracao_icms', greatest(20, (SELECT last_value FROM korva_fis.sq_apuracao_icms)));

-- The sale.
INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, registro_efd, modelo, serie, documento, chave_nfe, data_emissao,
        data_saida_entrada, situacao_nfe, cod_sit, origem, id_categoria_pedido, categoria, uf_empresa,
        valor_total_nota, id_entidade, consumidor_final, numero_item, codigo_produto, quantidade, unidade,
        valor_unitario, valor_total_produtos, valor_contabil, cfop, cst_icms, base_calculo_icms, aliquota_icms,
        valor_icms, cst_ipi, base_calculo_ipi, aliquota_ipi, vlr_ipi_item, base_calculo_icms_st, aliquota_icms_st,
        valor_icms_st, cst_pis, cst_cofins, cod_cta_item) VALUES
  (7201, 7201, 1, 'C100', '55', '1', '701', '35201247318295000102550010000007011000007010', '2020-12-04',
   '2020-12-04', 'A', '00', 'V', 1, 'Venda de mercadorias', 'SP', 1000.00, 201, 0, 1, 'NB-14', 10, 'UN', 100.00,
   1000.00, 1000.00, 5102, 0, 1000.00, 18, 180.00, 53, 0, 0, 0, 0, 0, 0, '01', '01', NULL);
UPDATE korva_fis.v_nota_saida_icms n
   SET cnpj_cpf = e.cgc, ie = e.rg_inscricao, razao_social = e.nome, codigo_municipio = e.codigo_municipio,
       uf = e.uf, tipo_pessoa = e.tipo_pessoa, codigo_cliente = c.codigo_cliente
  FROM korva_ven.entidade e
  LEFT JOIN korva_fin.cliente c ON c.id_entidade = e.id_entidade
 WHERE e.id_entidade = n.id_entidade AND n.id_nota_fiscal = 7201;
UPDATE korva_fis.v_nota_saida_icms n
   SET codigo_material = p.codigo_material, ncm = p.classificacao_fiscal, descricao = p.descricao,
       gtin = coalesce(p.codigo_barras, 'SEM GTIN')
  FROM korva_ven.produto p
 WHERE p.codigo_produto = n.codigo_produto AND n.id_nota_fiscal = 7201;

-- The purchase.
INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, serie, documento, chave_nfe, data_emissao, data_saida_entrada,
        cod_sit, origem, id_categoria_nota_entrada, categoria, uf_empresa, valor_total_nota, valor_difal,
        id_entidade, numero_item, codigo_material, quantidade, unidade, valor_unitario, valor_total_produtos,
        valor_contabil, cfop, cst_icms, base_calculo_icms, aliquota_icms, valor_icms, valor_icms_outras,
        cst_ipi, base_calculo_ipi, aliquota_ipi, vlr_ipi_item, base_calculo_icms_st, aliquota_icms_st,
        valor_icms_st, diferencial_aliquota_icms, valor_icms_diferencial, cst_pis, cst_cofins, cod_cta_item) VALUES
  (7202, 7202, 1, '1', '7202', '35201260746948000112550010000072021000072020', '2020-12-07', '2020-12-08', '00', 'FE',
   1, 'Compra para comercialização', 'SP', 800.00, 0, 301, 1, 5001, 8, 'UN', 100.00, 800.00, 800.00, 1102,
   0, 800.00, 18, 144.00, 0, 49, 0, 0, 0, 0, 0, 0, 0, 0, '50', '50', NULL);
UPDATE korva_fis.v_nota_entrada_icms n
   SET cnpj_cpf = e.cgc, ie = e.rg_inscricao, razao_social = e.nome, codigo_municipio = e.codigo_municipio,
       uf = e.uf, tipo_pessoa = e.tipo_pessoa
  FROM korva_ven.entidade e
 WHERE e.id_entidade = n.id_entidade AND n.id_nota_fiscal = 7202;
UPDATE korva_fis.v_nota_entrada_icms n
   SET ncm = m.classificacao_fiscal, descricao = m.nome
  FROM korva_mat.material m
 WHERE m.codigo_material = n.codigo_material AND n.id_nota_fiscal = 7202;

-- Computed as the ledger window's apurar does, then closed on 05/01/2021 with the book's totals.
CALL pkg_apuracao_icms.apurar_feef(1, DATE '2020-12-01', DATE '2020-12-31', 20, 0, 1);
CALL pkg_apuracao_icms.apurar_fundersul(1, DATE '2020-12-01', DATE '2020-12-31', 20, 0, 1);
CALL pkg_apuracao_icms.apurar_fundeinfra(1, DATE '2020-12-01', DATE '2020-12-31', 20, 0, NULL);
CALL pkg_apuracao_icms_st.apurar_icms_st(20);
CALL pkg_apuracao_difal.apurar_difal(20);
CALL pkg_apuracao_icms.gerar_apuracao_icms(1, DATE '2020-12-01', DATE '2020-12-31', 20, 0, 1);
UPDATE korva_fis.apuracao_icms a
   SET usuario_apuracao = 'DEMO', data_apuracao = TIMESTAMP '2021-01-05 09:00:00',
       usuario_fechamento = 'DEMO', data_fechamento = TIMESTAMP '2021-01-05 10:00:00',
       saldo_credor_periodo_anterior = r.saldo_credor_icms, saldo_credor_transportar = r.saldocr_trans_seguinte_icms,
       total_debito = r.total_debito_imposto_icms, total_credito = r.total_credito_imposto_icms,
       saldo_devedor = r.saldo_devedor_icms, imposto_recolher = r.imposto_recolher_icms, deducao = r.deducao_icms,
       estorno_credito = r.estornos_credito_icms, estorno_debito = r.estornos_debito_icms,
       valor_saida = r.valor_imposto_icms_debito, valor_entrada = r.valor_imposto_icms_credito,
       id_tabela_obrigacao_icms = 1, codigo_receita_efd = '046-2', data_vencimento_recolher = DATE '2021-01-20'
  FROM pkg_apuracao_icms.resumo_apuracao_icms('2020-12-01', '2020-12-31', 1, 20) r
 WHERE a.id_apuracao_icms = 20;
INSERT INTO korva_fis.apuracao_ipi
       (id_apuracao_ipi, codigo_empresa, ano, mes, data_inicial, data_final, tipo_escrituracao, atividade_preponderante,
        nome_contador, cpf_contador, crc_contador, id_entidade_escritorio, usuario_apuracao, data_apuracao,
        usuario_fechamento, data_fechamento)
SELECT id_apuracao_icms, codigo_empresa, ano, mes, data_inicial, data_final, tipo_escrituracao, atividade_preponderante,
       nome_contador, cpf_contador, crc_contador, id_entidade_escritorio, usuario_apuracao, data_apuracao,
       usuario_fechamento, data_fechamento
  FROM korva_fis.apuracao_icms
 WHERE id_apuracao_icms = 20;

-- The demo starts with an empty call log.
TRUNCATE korva_fis.log_chamada_apuracao;
