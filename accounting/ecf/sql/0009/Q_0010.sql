-- The tax forms of the period: the quarter and month texts from korva_fis.ecf_trimestres_0010 and _meses_0010
-- (MESES_SEMPRE 1: the month positions also when the value is not set).
SELECT '0010' AS reg,
       ' ' AS hash_ecf_anterior,
       ac.ecf_opt_refis AS opt_refis,
       ac.ecf_forma_tributacao AS forma_trib,
       ac.ecf_forma_apuracao AS forma_apur,
       ac.ecf_cod_qualif_pj AS cod_qualif_pj,
       korva_fis.ecf_trimestres_0010(ac.data_inicial, ac.data_final, ac.ecf_forma_trib_per) AS forma_trib_per,
       korva_fis.ecf_meses_0010(ac.data_inicial, ac.data_final,
                                CASE WHEN ac.ecf_forma_apuracao = 'A' THEN ac.ecf_mes_bal_red END,
                                CAST(:MESES_SEMPRE AS integer) = 1) AS mes_bal_red,
       ac.ecf_tip_esc_pre AS tip_esc_pre,
       ' ' AS tip_ent,
       ' ' AS forma_apur_i,
       ' ' AS apur_csll,
       CASE WHEN ac.ecf_forma_tributacao NOT IN (1, 2, 6, 8, 9) THEN ac.ecf_ind_rec_receita END AS ind_rec_receita,
       '#FIM#' AS delimitador_fim
  FROM korva_fis.apuracao_contabil ac
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
