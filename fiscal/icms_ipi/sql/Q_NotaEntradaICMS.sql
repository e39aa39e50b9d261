SELECT 0 AS selecionado, v.*,
       sum(nvl(v.valor_desoneracao_icms, 0)) OVER () AS qtde_valor_desoneracao_icms,
       h.descricao AS descricao_hist_cred_presumido
  FROM korva_fis.v_nota_entrada_icms v
  LEFT JOIN korva_fis.historico_icms h ON h.id_historico_icms = v.id_historico_cred_presumido
 WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:CODIGO_EMPRESA, 1))
   AND v.data_saida_entrada BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
 ORDER BY v.data_saida_entrada, v.documento, v.numero_item
