SELECT '0021' AS reg, ac.ind_repes, ac.ind_recap, ac.ind_padis, 'N' AS ind_patvd, ac.ind_reidi, 'N' AS ind_repenec,
       'N' AS ind_reicomp, 'N' AS ind_retaero, ac.ind_recine, 'N' AS ind_residuos_solidos, 'N' AS ind_recopa,
       'N' AS ind_copa_do_mundo, ac.ind_retid, 'N' AS ind_repnbl_redes, 'N' AS ind_reif, ac.ind_outros,
       '#FIM#' AS delimitador_fim
  FROM korva_fis.apuracao_contabil ac
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
   AND ac.ecf_ind_pj_hab = 'S'
