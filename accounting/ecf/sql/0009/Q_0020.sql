SELECT '0020' AS reg, ac.ecf_ind_aliq_csll, ac.ecf_ind_qte_scp, ac.ecf_ind_adm_fun_clu, ac.ecf_ind_part_cons,
       ac.ecf_ind_op_ext, ac.ecf_ind_op_vinc, ac.ecf_ind_pj_enquad, ac.ecf_ind_part_ext, ac.ecf_ind_ativ_rural,
       ac.ecf_ind_luc_exp, ac.ecf_ind_red_isen, ac.ecf_ind_fin, ac.ecf_ind_part_colig, ac.ecf_ind_rec_ext,
       ac.ecf_ind_ativ_ext, ac.ecf_ind_pgto_ext, ac.ecf_ind_ecom_ti, ac.ecf_ind_roy_rec, ac.ecf_ind_roy_pag,
       ac.ecf_ind_rend_serv, ac.ecf_ind_pgto_rem, ac.ecf_ind_inov_tec, ac.ecf_ind_cap_inf, ac.ecf_ind_pj_hab,
       ac.ecf_ind_polo_am, ac.ecf_ind_zon_exp, ac.ecf_ind_area_com, 'N' AS ind_pais_a_pais, 'N' AS ind_derex,
       '#FIM#' AS delimitador_fim
  FROM korva_fis.apuracao_contabil ac
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
