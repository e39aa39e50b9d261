SELECT '0035' AS reg, ac.ecf_ecd_cod_scp AS cod_scp, ' ' AS nome_scp, '#FIM#' AS delimitador_fim
  FROM korva_fis.apuracao_contabil ac
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
   AND coalesce(btrim(ac.ecf_ecd_cod_scp), '') <> ''
