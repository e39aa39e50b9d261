-- Layout 0006: OPT_PAES after OPT_REFIS; REGRA_0010 'F' (layout 0004) the positions by the end month alone,
-- 'A' (layouts 0001 to 0003) every position the value. EXT_RTT '-': IND_REC_RECEITA last; 'N' or 'S'
-- (layouts 0001 and 0002): OPT_EXT_RTT (tax forms 1 to 4) and DIF_FCONT instead, DIF_FCONT empty when
-- OPT_EXT_RTT is that value.
-- The tax forms of the period: the quarter and month texts from korva_fis.ecf_trimestres_0010 and _meses_0010
-- (MESES_SEMPRE 1: the month positions also when the value is not set).
SELECT '0010' AS reg,
       ' ' AS hash_ecf_anterior,
       ac.ecf_opt_refis AS opt_refis,
       ac.ecf_opt_paes AS opt_paes,
       ac.ecf_forma_tributacao AS forma_trib,
       ac.ecf_forma_apuracao AS forma_apur,
       ac.ecf_cod_qualif_pj AS cod_qualif_pj,
       korva_fis.ecf_trimestres_0010(ac.data_inicial, ac.data_final, ac.ecf_forma_trib_per,
                                     CAST(:REGRA_0010 AS varchar)) AS forma_trib_per,
       korva_fis.ecf_meses_0010(ac.data_inicial, ac.data_final,
                                CASE WHEN ac.ecf_forma_apuracao = 'A' THEN ac.ecf_mes_bal_red END,
                                CAST(:MESES_SEMPRE AS integer) = 1, CAST(:REGRA_0010 AS varchar)) AS mes_bal_red,
       ac.ecf_tip_esc_pre AS tip_esc_pre,
       ' ' AS tip_ent,
       ' ' AS forma_apur_i,
       ' ' AS apur_csll,
       CASE WHEN CAST(:EXT_RTT AS varchar) = '-' THEN
                 CASE WHEN ac.ecf_forma_tributacao NOT IN (1, 2, 6, 8, 9) THEN CAST(ac.ecf_ind_rec_receita AS varchar) END
            WHEN ac.ecf_forma_tributacao IN (1, 2, 3, 4) THEN ac.ecf_opt_ext_rtt END AS ind_rec_receita,
       CASE WHEN CAST(:EXT_RTT AS varchar) = '-' THEN '#FIM#'
            WHEN ac.ecf_forma_tributacao IN (1, 2, 3, 4) AND ac.ecf_opt_ext_rtt = CAST(:EXT_RTT AS varchar) THEN NULL
            ELSE ac.ecf_dif_fcont END AS dif_fcont,
       '#FIM#' AS delimitador_fim
  FROM korva_fis.apuracao_contabil ac
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
