-- The result accounts of the K030 period (korva_fis.ecf_contas_k355) with their movement.
SELECT 'K355' AS reg, k.classificacao AS cod_cta, ' ' AS cod_ccus,
       abs(k.debitos - k.creditos) AS vl_sld_fin, korva_fis.ecf_indicador(k.debitos - k.creditos) AS ind_vl_sld_fin,
       '#FIM#' AS delimitador_fim,
       k.creditos, k.debitos, k.codigo_conta_contabil
  FROM korva_fis.ecf_contas_k355(CAST(:CODIGO_EMPRESA AS integer), CAST(:DATA_INICIAL AS date), CAST(:DATA_FINAL AS date)) k
 ORDER BY k.classificacao COLLATE "C"
