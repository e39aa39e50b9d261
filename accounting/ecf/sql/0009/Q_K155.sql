-- The accounts of the K030 period (korva_fis.ecf_contas_k155) with their balances.
SELECT 'K155' AS reg, k.classificacao AS cod_cta, ' ' AS cod_ccus,
       abs(k.inicial) AS vl_sld_ini, korva_fis.ecf_indicador(k.inicial) AS ind_vl_sld_ini,
       k.debitos AS vl_deb, k.creditos AS vl_cred,
       abs(k.inicial + k.debitos - k.creditos) AS vl_sld_fin, korva_fis.ecf_indicador(k.inicial + k.debitos - k.creditos) AS ind_vl_sld_fin,
       '#FIM#' AS delimitador_fim,
       k.cod_cta_sup, k.nivel, 0 AS possui_filhos, k.codigo_conta_contabil
  FROM korva_fis.ecf_contas_k155(CAST(:CODIGO_EMPRESA AS integer), CAST(:DATA_INICIAL AS date), CAST(:DATA_FINAL AS date)) k
 ORDER BY k.classificacao COLLATE "C"
