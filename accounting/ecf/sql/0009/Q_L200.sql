SELECT 'L200' AS reg, ac.ecf_ind_aval_estoq AS ind_aval_estoq, '#FIM#' AS delimitador_fim
  FROM korva_fis.apuracao_contabil ac
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
