SELECT a.ano, a.atividade_preponderante, a.codigo_empresa, a.codigo_receita_efd, a.cpf_contador, a.crc_contador,
       a.data_apuracao, a.data_fechamento, a.data_final, a.data_inicial, a.data_vencimento_recolher, a.deducao,
       a.estorno_debito, a.estorno_credito, a.id_apuracao_icms, a.id_entidade_escritorio,
       a.id_tabela_obrigacao_icms, a.imposto_recolher, a.mes, a.nome_contador, a.numero_recibo_anterior,
       a.saldo_credor_periodo_anterior, a.saldo_credor_transportar, a.saldo_devedor, a.tipo, a.tipo_escrituracao,
       a.total_credito, a.total_debito, a.uf, a.usuario_apuracao, a.apuracao_incompleta, a.usuario_fechamento,
       a.valor_entrada,
       a.valor_saida_subst, a.valor_entrada_subst, a.valor_saida, a.codigo_conta_contabil,
       a.utiliza_data_averbacao_1100, a.gera_bloco_1400, a.gera_bloco_k, a.tipo_doc_bloco_k, a.bloco_k_completo,
       a.efd_clas_estab_ind, a.considera_nota_cancelada_1100, a.gera_registro_c197, a.saida_credito_registro_e110,
       a.saida_registro_e111, a.devolucao_saida_debito_e110, a.devolucao_saida_credito_e110, a.id_historico_icms,
       a.devolucao_saida_e111,
       a.data_geracao_efd, a.usuario_geracao_efd, a.data_geracao_sintegra, a.usuario_geracao_sintegra,
       a.data_geracao_gia, a.usuario_geracao_gia, a.data_geracao_dma, a.usuario_geracao_dma,
       a.data_geracao_dime, a.usuario_geracao_dime, a.data_geracao_pgvat, a.usuario_geracao_pgvat,
       a.data_geracao_dief, a.usuario_geracao_dief,
       a.tipo_declaracao_dief, a.tipo_tributacao_imposto_dief, a.tipo_contribuinte_dief,
       a.forma_tributacao_imposto_dief, a.troca_municipio_dief, a.nome_contador_dief, a.cpf_contador_dief,
       a.crc_contador_dief, a.email_contador_dief, a.telefone_contador_dief, a.uf_contador_dief,
       ent.nome,
       o.codigo_obrigacao, o.descricao AS descricao_obrigacao_icms,
       h.descricao AS descricao_historico_icms,
       e.perfil_efd, e.gera_bloco_1010_efd_fiscal,
       CASE WHEN e.gera_bloco_1010 = 1 THEN 'Sim' ELSE 'Não' END AS gera_bloco_1010,
       nvl(e.gera_registro_c197_pcat66, 0) AS gera_registro_c197_pcat66,
       nvl(e.gera_registro_d197_pcat66, 0) AS gera_registro_d197_pcat66,
       substr(pkg_apuracao_icms.buscaversaoefdfiscal(a.data_inicial), 1, 3) AS versao_efd,
       substr(pkg_apuracao_icms.buscaversaopgvat(a.data_inicial), 1, 3) AS versao_pgvat,
       substr(pkg_apuracao_icms.buscaversaodief(trunc(a.data_inicial)), 1, 8) AS versao_dief
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
  LEFT JOIN korva_ven.entidade ent ON ent.id_entidade = a.id_entidade_escritorio
  LEFT JOIN korva_fis.tabela_obrigacao_icms o ON o.id_tabela_obrigacao_icms = a.id_tabela_obrigacao_icms
  LEFT JOIN korva_fis.historico_icms h ON h.id_historico_icms = a.id_historico_icms
 WHERE a.codigo_empresa = :codigo_empresa
   AND a.tipo = 'P'
   AND NOT EXISTS (SELECT 1
                     FROM korva_fis.relacionamento_apuracao_icms r
                    WHERE r.id_apuracao_icms_parcial = a.id_apuracao_icms)
 ORDER BY a.data_inicial DESC
