SELECT 0 AS selecionado, v.*,
       sum(nvl(v.gera_estorno_debito_indevido, 0)) OVER () AS qtde_estorno_debito_indevido,
       h.descricao AS descricao_hist_cred_presumido
  FROM korva_fis.v_nota_saida_icms v
  LEFT JOIN korva_fis.historico_icms h ON h.id_historico_icms = v.id_historico_cred_presumido
 WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:CodigoEmpresa, 1))
   AND v.data_emissao BETWEEN CAST(:DataInicial AS date) AND CAST(:DataFinal AS date)
 ORDER BY v.data_emissao, v.documento, v.numero_item
