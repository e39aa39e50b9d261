-- The justification of every K155 account of every K030 period, period after period.
SELECT 'K915' AS reg, p.per_apur, k.classificacao AS cod_cta, ' ' AS cod_ccus,
       'REGRA_COMPATIBILIDADE_K155_E155' AS id_regra,
       ' ' AS vl_sld_ini_esp, ' ' AS ind_vl_sld_ini_esp, ' ' AS vl_deb_esp, ' ' AS vl_cred_esp,
       ' ' AS vl_sld_fin_esp, ' ' AS ind_vl_sld_fin_esp,
       abs(k.inicial) AS vl_sld_ini, korva_fis.ecf_indicador(k.inicial) AS ind_vl_sld_ini,
       k.debitos AS vl_deb, k.creditos AS vl_cred,
       abs(k.inicial + k.debitos - k.creditos) AS vl_sld_fin, korva_fis.ecf_indicador(k.inicial + k.debitos - k.creditos) AS ind_vl_sld_fin,
       CAST(:JUSTIFICATIVA AS varchar) AS justificativa,
       '#FIM#' AS delimitador_fim
  FROM korva_fis.ecf_periodos_k030(CAST(:ID_APURACAO_CONTABIL AS integer)) p
 CROSS JOIN LATERAL korva_fis.ecf_contas_k155(CAST(:CODIGO_EMPRESA AS integer), p.dt_ini, p.dt_fim) k
 ORDER BY p.per_apur, k.classificacao COLLATE "C"
