-- The period row as the ledger window saves it. Its closing (data_fechamento, usuario_fechamento) is
-- written only by closing and reopening; a save never writes it back.
UPDATE korva_fis.apuracao_contabil
   SET codigo_empresa = :codigo_empresa,
       data_inicial = :data_inicial,
       data_final = :data_final,
       escrituracao_consolidada = :escrituracao_consolidada,
       ecd_forma_escrituracao = :ecd_forma_escrituracao,
       ecd_finalidade_escrituracao = :ecd_finalidade_escrituracao,
       ecd_hash_escritu_substituida = :ecd_hash_escritu_substituida,
       ecd_data_sit_esp = :ecd_data_sit_esp,
       ecd_nome_arquivo_rtf = :ecd_nome_arquivo_rtf,
       ecd_arquivo_rtf = :ecd_arquivo_rtf,
       codigo_motivo_substituicao = :codigo_motivo_substituicao,
       indicador_mudanca_plano_contas = :indicador_mudanca_plano_contas,
       codigo_plano_referencial = :codigo_plano_referencial,
       ultima_data_geracao_ecd = :ultima_data_geracao_ecd,
       usuario_ecd = :usuario_ecd,
       ecf_sit_especial = :ecf_sit_especial,
       ecf_ind_sit_ini_per = :ecf_ind_sit_ini_per,
       ecf_pat_reman_cis = :ecf_pat_reman_cis,
       ecf_retificadora = :ecf_retificadora,
       ecf_num_rec = :ecf_num_rec,
       ecf_ecd_tipo = :ecf_ecd_tipo,
       ecf_ecd_cod_scp = :ecf_ecd_cod_scp,
       ecf_opt_refis = :ecf_opt_refis,
       ecf_forma_tributacao = :ecf_forma_tributacao,
       ecf_forma_apuracao = :ecf_forma_apuracao,
       ecf_cod_qualif_pj = :ecf_cod_qualif_pj,
       ecf_forma_trib_per = :ecf_forma_trib_per,
       ecf_mes_bal_red = :ecf_mes_bal_red,
       ecf_tip_esc_pre = :ecf_tip_esc_pre,
       ecf_ind_rec_receita = :ecf_ind_rec_receita,
       ecf_ind_aval_estoq = :ecf_ind_aval_estoq,
       ecf_ind_aliq_csll = :ecf_ind_aliq_csll,
       ecf_ind_qte_scp = :ecf_ind_qte_scp,
       ecf_ind_adm_fun_clu = :ecf_ind_adm_fun_clu,
       ecf_ind_part_cons = :ecf_ind_part_cons,
       ecf_ind_op_ext = :ecf_ind_op_ext,
       ecf_ind_op_vinc = :ecf_ind_op_vinc,
       ecf_ind_pj_enquad = :ecf_ind_pj_enquad,
       ecf_ind_part_ext = :ecf_ind_part_ext,
       ecf_ind_ativ_rural = :ecf_ind_ativ_rural,
       ecf_ind_luc_exp = :ecf_ind_luc_exp,
       ecf_ind_red_isen = :ecf_ind_red_isen,
       ecf_ind_fin = :ecf_ind_fin,
       ecf_ind_part_colig = :ecf_ind_part_colig,
       ecf_ind_rec_ext = :ecf_ind_rec_ext,
       ecf_ind_ativ_ext = :ecf_ind_ativ_ext,
       ecf_ind_pgto_ext = :ecf_ind_pgto_ext,
       ecf_ind_ecom_ti = :ecf_ind_ecom_ti,
       ecf_ind_roy_rec = :ecf_ind_roy_rec,
       ecf_ind_roy_pag = :ecf_ind_roy_pag,
       ecf_ind_rend_serv = :ecf_ind_rend_serv,
       ecf_ind_pgto_rem = :ecf_ind_pgto_rem,
       ecf_ind_inov_tec = :ecf_ind_inov_tec,
       ecf_ind_cap_inf = :ecf_ind_cap_inf,
       ecf_ind_pj_hab = :ecf_ind_pj_hab,
       ecf_ind_polo_am = :ecf_ind_polo_am,
       ecf_ind_zon_exp = :ecf_ind_zon_exp,
       ecf_ind_area_com = :ecf_ind_area_com,
       ind_repes = :ind_repes,
       ind_recap = :ind_recap,
       ind_padis = :ind_padis,
       ind_reidi = :ind_reidi,
       ind_recine = :ind_recine,
       ind_retid = :ind_retid,
       ind_outros = :ind_outros,
       justiticativa_k915_k935 = :justiticativa_k915_k935,
       ultima_data_geracao_ecf = :ultima_data_geracao_ecf,
       usuario_ecf = :usuario_ecf,
       ecf_contador_nome = :ecf_contador_nome,
       ecf_contador_cnpj_cpf = :ecf_contador_cnpj_cpf,
       ecf_contador_cod_qualif = :ecf_contador_cod_qualif,
       ecf_contador_crc = :ecf_contador_crc,
       ecf_contador_email = :ecf_contador_email,
       ecf_contador_fone = :ecf_contador_fone,
       ecf_contador_crc_uf = :ecf_contador_crc_uf,
       ecf_contador_crc_data = :ecf_contador_crc_data,
       ecf_contador_resp_legal = :ecf_contador_resp_legal,
       id_ecf_cod_qualificacao = :id_ecf_cod_qualificacao,
       ecf_procurador_nome = :ecf_procurador_nome,
       ecf_procurador_cnpj_cpf = :ecf_procurador_cnpj_cpf,
       ecf_procurador_cod_qualif = :ecf_procurador_cod_qualif,
       ecf_procurador_crc = :ecf_procurador_crc,
       ecf_procurador_email = :ecf_procurador_email,
       ecf_procurador_fone = :ecf_procurador_fone,
       ecf_procurador_crc_uf = :ecf_procurador_crc_uf,
       ecf_procurador_crc_data = :ecf_procurador_crc_data,
       ecf_procurador_resp_legal = :ecf_procurador_resp_legal,
       id_ecf_proc_cod_qualificacao = :id_ecf_proc_cod_qualificacao,
       ecd_resp_termo_nome = :ecd_resp_termo_nome,
       ecd_resp_termo_cnpj_cpf = :ecd_resp_termo_cnpj_cpf,
       ecd_resp_termo_cod_qualif = :ecd_resp_termo_cod_qualif,
       ecd_resp_termo_crc = :ecd_resp_termo_crc,
       ecd_resp_termo_email = :ecd_resp_termo_email,
       ecd_resp_termo_fone = :ecd_resp_termo_fone,
       ecd_resp_termo_crc_uf = :ecd_resp_termo_crc_uf,
       ecd_resp_termo_crc_data = :ecd_resp_termo_crc_data,
       id_ecd_resp_termo_cod_qualif = :id_ecd_resp_termo_cod_qualif
 WHERE id_apuracao_contabil = :OLD_id_apuracao_contabil
   -- A row another user changed since it was read is not written: each column must still hold the value
   -- read, or already the value written, and the closing the one read (a period closed since is neither
   -- saved nor reopened). Values are compared as the column stores them; an empty text is no value.
   AND (codigo_empresa IS NOT DISTINCT FROM CAST(:old_codigo_empresa AS integer)
        OR codigo_empresa IS NOT DISTINCT FROM CAST(:codigo_empresa AS integer))
   AND (data_inicial IS NOT DISTINCT FROM CAST(:old_data_inicial AS date)
        OR data_inicial IS NOT DISTINCT FROM CAST(:data_inicial AS date))
   AND (data_final IS NOT DISTINCT FROM CAST(:old_data_final AS date)
        OR data_final IS NOT DISTINCT FROM CAST(:data_final AS date))
   AND (escrituracao_consolidada IS NOT DISTINCT FROM CAST(:old_escrituracao_consolidada AS numeric(1,0))
        OR escrituracao_consolidada IS NOT DISTINCT FROM CAST(:escrituracao_consolidada AS numeric(1,0)))
   AND (nullif(ecd_forma_escrituracao, '') IS NOT DISTINCT FROM CAST(:old_ecd_forma_escrituracao AS character(1))
        OR nullif(ecd_forma_escrituracao, '') IS NOT DISTINCT FROM CAST(:ecd_forma_escrituracao AS character(1)))
   AND (ecd_finalidade_escrituracao IS NOT DISTINCT FROM CAST(:old_ecd_finalidade_escrituracao AS numeric(1,0))
        OR ecd_finalidade_escrituracao IS NOT DISTINCT FROM CAST(:ecd_finalidade_escrituracao AS numeric(1,0)))
   AND (nullif(ecd_hash_escritu_substituida, '') IS NOT DISTINCT FROM CAST(:old_ecd_hash_escritu_substituida AS character varying(40))
        OR nullif(ecd_hash_escritu_substituida, '') IS NOT DISTINCT FROM CAST(:ecd_hash_escritu_substituida AS character varying(40)))
   AND (ecd_data_sit_esp IS NOT DISTINCT FROM CAST(:old_ecd_data_sit_esp AS date)
        OR ecd_data_sit_esp IS NOT DISTINCT FROM CAST(:ecd_data_sit_esp AS date))
   AND (nullif(ecd_nome_arquivo_rtf, '') IS NOT DISTINCT FROM CAST(:old_ecd_nome_arquivo_rtf AS character varying(200))
        OR nullif(ecd_nome_arquivo_rtf, '') IS NOT DISTINCT FROM CAST(:ecd_nome_arquivo_rtf AS character varying(200)))
   AND (nullif(ecd_arquivo_rtf, CAST('' AS bytea)) IS NOT DISTINCT FROM nullif(CAST(:old_ecd_arquivo_rtf AS bytea), CAST('' AS bytea))
        OR nullif(ecd_arquivo_rtf, CAST('' AS bytea)) IS NOT DISTINCT FROM nullif(CAST(:ecd_arquivo_rtf AS bytea), CAST('' AS bytea)))
   AND (nullif(codigo_motivo_substituicao, '') IS NOT DISTINCT FROM CAST(:old_codigo_motivo_substituicao AS character varying(3))
        OR nullif(codigo_motivo_substituicao, '') IS NOT DISTINCT FROM CAST(:codigo_motivo_substituicao AS character varying(3)))
   AND (indicador_mudanca_plano_contas IS NOT DISTINCT FROM CAST(:old_indicador_mudanca_plano_contas AS numeric(1,0))
        OR indicador_mudanca_plano_contas IS NOT DISTINCT FROM CAST(:indicador_mudanca_plano_contas AS numeric(1,0)))
   AND (nullif(codigo_plano_referencial, '') IS NOT DISTINCT FROM CAST(:old_codigo_plano_referencial AS character varying(2))
        OR nullif(codigo_plano_referencial, '') IS NOT DISTINCT FROM CAST(:codigo_plano_referencial AS character varying(2)))
   AND (ultima_data_geracao_ecd IS NOT DISTINCT FROM CAST(:old_ultima_data_geracao_ecd AS date)
        OR ultima_data_geracao_ecd IS NOT DISTINCT FROM CAST(:ultima_data_geracao_ecd AS date))
   AND (nullif(usuario_ecd, '') IS NOT DISTINCT FROM CAST(:old_usuario_ecd AS character varying(128))
        OR nullif(usuario_ecd, '') IS NOT DISTINCT FROM CAST(:usuario_ecd AS character varying(128)))
   AND (ecf_sit_especial IS NOT DISTINCT FROM CAST(:old_ecf_sit_especial AS numeric(1,0))
        OR ecf_sit_especial IS NOT DISTINCT FROM CAST(:ecf_sit_especial AS numeric(1,0)))
   AND (ecf_ind_sit_ini_per IS NOT DISTINCT FROM CAST(:old_ecf_ind_sit_ini_per AS numeric(1,0))
        OR ecf_ind_sit_ini_per IS NOT DISTINCT FROM CAST(:ecf_ind_sit_ini_per AS numeric(1,0)))
   AND (ecf_pat_reman_cis IS NOT DISTINCT FROM CAST(:old_ecf_pat_reman_cis AS numeric(8,4))
        OR ecf_pat_reman_cis IS NOT DISTINCT FROM CAST(:ecf_pat_reman_cis AS numeric(8,4)))
   AND (nullif(ecf_retificadora, '') IS NOT DISTINCT FROM CAST(:old_ecf_retificadora AS character(1))
        OR nullif(ecf_retificadora, '') IS NOT DISTINCT FROM CAST(:ecf_retificadora AS character(1)))
   AND (nullif(ecf_num_rec, '') IS NOT DISTINCT FROM CAST(:old_ecf_num_rec AS character varying(41))
        OR nullif(ecf_num_rec, '') IS NOT DISTINCT FROM CAST(:ecf_num_rec AS character varying(41)))
   AND (ecf_ecd_tipo IS NOT DISTINCT FROM CAST(:old_ecf_ecd_tipo AS numeric(1,0))
        OR ecf_ecd_tipo IS NOT DISTINCT FROM CAST(:ecf_ecd_tipo AS numeric(1,0)))
   AND (nullif(ecf_ecd_cod_scp, '') IS NOT DISTINCT FROM CAST(:old_ecf_ecd_cod_scp AS character varying(14))
        OR nullif(ecf_ecd_cod_scp, '') IS NOT DISTINCT FROM CAST(:ecf_ecd_cod_scp AS character varying(14)))
   AND (nullif(ecf_opt_refis, '') IS NOT DISTINCT FROM CAST(:old_ecf_opt_refis AS character(1))
        OR nullif(ecf_opt_refis, '') IS NOT DISTINCT FROM CAST(:ecf_opt_refis AS character(1)))
   AND (ecf_forma_tributacao IS NOT DISTINCT FROM CAST(:old_ecf_forma_tributacao AS numeric(1,0))
        OR ecf_forma_tributacao IS NOT DISTINCT FROM CAST(:ecf_forma_tributacao AS numeric(1,0)))
   AND (nullif(ecf_forma_apuracao, '') IS NOT DISTINCT FROM CAST(:old_ecf_forma_apuracao AS character(1))
        OR nullif(ecf_forma_apuracao, '') IS NOT DISTINCT FROM CAST(:ecf_forma_apuracao AS character(1)))
   AND (nullif(ecf_cod_qualif_pj, '') IS NOT DISTINCT FROM CAST(:old_ecf_cod_qualif_pj AS character varying(2))
        OR nullif(ecf_cod_qualif_pj, '') IS NOT DISTINCT FROM CAST(:ecf_cod_qualif_pj AS character varying(2)))
   AND (nullif(ecf_forma_trib_per, '') IS NOT DISTINCT FROM CAST(:old_ecf_forma_trib_per AS character(1))
        OR nullif(ecf_forma_trib_per, '') IS NOT DISTINCT FROM CAST(:ecf_forma_trib_per AS character(1)))
   AND (nullif(ecf_mes_bal_red, '') IS NOT DISTINCT FROM CAST(:old_ecf_mes_bal_red AS character(1))
        OR nullif(ecf_mes_bal_red, '') IS NOT DISTINCT FROM CAST(:ecf_mes_bal_red AS character(1)))
   AND (nullif(ecf_tip_esc_pre, '') IS NOT DISTINCT FROM CAST(:old_ecf_tip_esc_pre AS character(1))
        OR nullif(ecf_tip_esc_pre, '') IS NOT DISTINCT FROM CAST(:ecf_tip_esc_pre AS character(1)))
   AND (ecf_ind_rec_receita IS NOT DISTINCT FROM CAST(:old_ecf_ind_rec_receita AS numeric(1,0))
        OR ecf_ind_rec_receita IS NOT DISTINCT FROM CAST(:ecf_ind_rec_receita AS numeric(1,0)))
   AND (ecf_ind_aval_estoq IS NOT DISTINCT FROM CAST(:old_ecf_ind_aval_estoq AS numeric(1,0))
        OR ecf_ind_aval_estoq IS NOT DISTINCT FROM CAST(:ecf_ind_aval_estoq AS numeric(1,0)))
   AND (ecf_ind_aliq_csll IS NOT DISTINCT FROM CAST(:old_ecf_ind_aliq_csll AS numeric(1,0))
        OR ecf_ind_aliq_csll IS NOT DISTINCT FROM CAST(:ecf_ind_aliq_csll AS numeric(1,0)))
   AND (ecf_ind_qte_scp IS NOT DISTINCT FROM CAST(:old_ecf_ind_qte_scp AS numeric(3,0))
        OR ecf_ind_qte_scp IS NOT DISTINCT FROM CAST(:ecf_ind_qte_scp AS numeric(3,0)))
   AND (nullif(ecf_ind_adm_fun_clu, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_adm_fun_clu AS character(1))
        OR nullif(ecf_ind_adm_fun_clu, '') IS NOT DISTINCT FROM CAST(:ecf_ind_adm_fun_clu AS character(1)))
   AND (nullif(ecf_ind_part_cons, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_part_cons AS character(1))
        OR nullif(ecf_ind_part_cons, '') IS NOT DISTINCT FROM CAST(:ecf_ind_part_cons AS character(1)))
   AND (nullif(ecf_ind_op_ext, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_op_ext AS character(1))
        OR nullif(ecf_ind_op_ext, '') IS NOT DISTINCT FROM CAST(:ecf_ind_op_ext AS character(1)))
   AND (nullif(ecf_ind_op_vinc, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_op_vinc AS character(1))
        OR nullif(ecf_ind_op_vinc, '') IS NOT DISTINCT FROM CAST(:ecf_ind_op_vinc AS character(1)))
   AND (nullif(ecf_ind_pj_enquad, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_pj_enquad AS character(1))
        OR nullif(ecf_ind_pj_enquad, '') IS NOT DISTINCT FROM CAST(:ecf_ind_pj_enquad AS character(1)))
   AND (nullif(ecf_ind_part_ext, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_part_ext AS character(1))
        OR nullif(ecf_ind_part_ext, '') IS NOT DISTINCT FROM CAST(:ecf_ind_part_ext AS character(1)))
   AND (nullif(ecf_ind_ativ_rural, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_ativ_rural AS character(1))
        OR nullif(ecf_ind_ativ_rural, '') IS NOT DISTINCT FROM CAST(:ecf_ind_ativ_rural AS character(1)))
   AND (nullif(ecf_ind_luc_exp, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_luc_exp AS character(1))
        OR nullif(ecf_ind_luc_exp, '') IS NOT DISTINCT FROM CAST(:ecf_ind_luc_exp AS character(1)))
   AND (nullif(ecf_ind_red_isen, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_red_isen AS character(1))
        OR nullif(ecf_ind_red_isen, '') IS NOT DISTINCT FROM CAST(:ecf_ind_red_isen AS character(1)))
   AND (nullif(ecf_ind_fin, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_fin AS character(1))
        OR nullif(ecf_ind_fin, '') IS NOT DISTINCT FROM CAST(:ecf_ind_fin AS character(1)))
   AND (nullif(ecf_ind_part_colig, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_part_colig AS character(1))
        OR nullif(ecf_ind_part_colig, '') IS NOT DISTINCT FROM CAST(:ecf_ind_part_colig AS character(1)))
   AND (nullif(ecf_ind_rec_ext, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_rec_ext AS character(1))
        OR nullif(ecf_ind_rec_ext, '') IS NOT DISTINCT FROM CAST(:ecf_ind_rec_ext AS character(1)))
   AND (nullif(ecf_ind_ativ_ext, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_ativ_ext AS character(1))
        OR nullif(ecf_ind_ativ_ext, '') IS NOT DISTINCT FROM CAST(:ecf_ind_ativ_ext AS character(1)))
   AND (nullif(ecf_ind_pgto_ext, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_pgto_ext AS character(1))
        OR nullif(ecf_ind_pgto_ext, '') IS NOT DISTINCT FROM CAST(:ecf_ind_pgto_ext AS character(1)))
   AND (nullif(ecf_ind_ecom_ti, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_ecom_ti AS character(1))
        OR nullif(ecf_ind_ecom_ti, '') IS NOT DISTINCT FROM CAST(:ecf_ind_ecom_ti AS character(1)))
   AND (nullif(ecf_ind_roy_rec, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_roy_rec AS character(1))
        OR nullif(ecf_ind_roy_rec, '') IS NOT DISTINCT FROM CAST(:ecf_ind_roy_rec AS character(1)))
   AND (nullif(ecf_ind_roy_pag, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_roy_pag AS character(1))
        OR nullif(ecf_ind_roy_pag, '') IS NOT DISTINCT FROM CAST(:ecf_ind_roy_pag AS character(1)))
   AND (nullif(ecf_ind_rend_serv, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_rend_serv AS character(1))
        OR nullif(ecf_ind_rend_serv, '') IS NOT DISTINCT FROM CAST(:ecf_ind_rend_serv AS character(1)))
   AND (nullif(ecf_ind_pgto_rem, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_pgto_rem AS character(1))
        OR nullif(ecf_ind_pgto_rem, '') IS NOT DISTINCT FROM CAST(:ecf_ind_pgto_rem AS character(1)))
   AND (nullif(ecf_ind_inov_tec, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_inov_tec AS character(1))
        OR nullif(ecf_ind_inov_tec, '') IS NOT DISTINCT FROM CAST(:ecf_ind_inov_tec AS character(1)))
   AND (nullif(ecf_ind_cap_inf, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_cap_inf AS character(1))
        OR nullif(ecf_ind_cap_inf, '') IS NOT DISTINCT FROM CAST(:ecf_ind_cap_inf AS character(1)))
   AND (nullif(ecf_ind_pj_hab, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_pj_hab AS character(1))
        OR nullif(ecf_ind_pj_hab, '') IS NOT DISTINCT FROM CAST(:ecf_ind_pj_hab AS character(1)))
   AND (nullif(ecf_ind_polo_am, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_polo_am AS character(1))
        OR nullif(ecf_ind_polo_am, '') IS NOT DISTINCT FROM CAST(:ecf_ind_polo_am AS character(1)))
   AND (nullif(ecf_ind_zon_exp, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_zon_exp AS character(1))
        OR nullif(ecf_ind_zon_exp, '') IS NOT DISTINCT FROM CAST(:ecf_ind_zon_exp AS character(1)))
   AND (nullif(ecf_ind_area_com, '') IS NOT DISTINCT FROM CAST(:old_ecf_ind_area_com AS character(1))
        OR nullif(ecf_ind_area_com, '') IS NOT DISTINCT FROM CAST(:ecf_ind_area_com AS character(1)))
   AND (nullif(ind_repes, '') IS NOT DISTINCT FROM CAST(:old_ind_repes AS character(1))
        OR nullif(ind_repes, '') IS NOT DISTINCT FROM CAST(:ind_repes AS character(1)))
   AND (nullif(ind_recap, '') IS NOT DISTINCT FROM CAST(:old_ind_recap AS character(1))
        OR nullif(ind_recap, '') IS NOT DISTINCT FROM CAST(:ind_recap AS character(1)))
   AND (nullif(ind_padis, '') IS NOT DISTINCT FROM CAST(:old_ind_padis AS character(1))
        OR nullif(ind_padis, '') IS NOT DISTINCT FROM CAST(:ind_padis AS character(1)))
   AND (nullif(ind_reidi, '') IS NOT DISTINCT FROM CAST(:old_ind_reidi AS character(1))
        OR nullif(ind_reidi, '') IS NOT DISTINCT FROM CAST(:ind_reidi AS character(1)))
   AND (nullif(ind_recine, '') IS NOT DISTINCT FROM CAST(:old_ind_recine AS character(1))
        OR nullif(ind_recine, '') IS NOT DISTINCT FROM CAST(:ind_recine AS character(1)))
   AND (nullif(ind_retid, '') IS NOT DISTINCT FROM CAST(:old_ind_retid AS character(1))
        OR nullif(ind_retid, '') IS NOT DISTINCT FROM CAST(:ind_retid AS character(1)))
   AND (nullif(ind_outros, '') IS NOT DISTINCT FROM CAST(:old_ind_outros AS character(1))
        OR nullif(ind_outros, '') IS NOT DISTINCT FROM CAST(:ind_outros AS character(1)))
   AND (nullif(justiticativa_k915_k935, '') IS NOT DISTINCT FROM CAST(:old_justiticativa_k915_k935 AS character varying(4000))
        OR nullif(justiticativa_k915_k935, '') IS NOT DISTINCT FROM CAST(:justiticativa_k915_k935 AS character varying(4000)))
   AND (ultima_data_geracao_ecf IS NOT DISTINCT FROM CAST(:old_ultima_data_geracao_ecf AS date)
        OR ultima_data_geracao_ecf IS NOT DISTINCT FROM CAST(:ultima_data_geracao_ecf AS date))
   AND (nullif(usuario_ecf, '') IS NOT DISTINCT FROM CAST(:old_usuario_ecf AS character varying(128))
        OR nullif(usuario_ecf, '') IS NOT DISTINCT FROM CAST(:usuario_ecf AS character varying(128)))
   AND (nullif(ecf_contador_nome, '') IS NOT DISTINCT FROM CAST(:old_ecf_contador_nome AS character varying(100))
        OR nullif(ecf_contador_nome, '') IS NOT DISTINCT FROM CAST(:ecf_contador_nome AS character varying(100)))
   AND (nullif(ecf_contador_cnpj_cpf, '') IS NOT DISTINCT FROM CAST(:old_ecf_contador_cnpj_cpf AS character varying(14))
        OR nullif(ecf_contador_cnpj_cpf, '') IS NOT DISTINCT FROM CAST(:ecf_contador_cnpj_cpf AS character varying(14)))
   AND (nullif(ecf_contador_cod_qualif, '') IS NOT DISTINCT FROM CAST(:old_ecf_contador_cod_qualif AS character varying(3))
        OR nullif(ecf_contador_cod_qualif, '') IS NOT DISTINCT FROM CAST(:ecf_contador_cod_qualif AS character varying(3)))
   AND (nullif(ecf_contador_crc, '') IS NOT DISTINCT FROM CAST(:old_ecf_contador_crc AS character varying(20))
        OR nullif(ecf_contador_crc, '') IS NOT DISTINCT FROM CAST(:ecf_contador_crc AS character varying(20)))
   AND (nullif(ecf_contador_email, '') IS NOT DISTINCT FROM CAST(:old_ecf_contador_email AS character varying(100))
        OR nullif(ecf_contador_email, '') IS NOT DISTINCT FROM CAST(:ecf_contador_email AS character varying(100)))
   AND (nullif(ecf_contador_fone, '') IS NOT DISTINCT FROM CAST(:old_ecf_contador_fone AS character varying(20))
        OR nullif(ecf_contador_fone, '') IS NOT DISTINCT FROM CAST(:ecf_contador_fone AS character varying(20)))
   AND (nullif(ecf_contador_crc_uf, '') IS NOT DISTINCT FROM CAST(:old_ecf_contador_crc_uf AS character(2))
        OR nullif(ecf_contador_crc_uf, '') IS NOT DISTINCT FROM CAST(:ecf_contador_crc_uf AS character(2)))
   AND (ecf_contador_crc_data IS NOT DISTINCT FROM CAST(:old_ecf_contador_crc_data AS date)
        OR ecf_contador_crc_data IS NOT DISTINCT FROM CAST(:ecf_contador_crc_data AS date))
   AND (nullif(ecf_contador_resp_legal, '') IS NOT DISTINCT FROM CAST(:old_ecf_contador_resp_legal AS character(1))
        OR nullif(ecf_contador_resp_legal, '') IS NOT DISTINCT FROM CAST(:ecf_contador_resp_legal AS character(1)))
   AND (id_ecf_cod_qualificacao IS NOT DISTINCT FROM CAST(:old_id_ecf_cod_qualificacao AS integer)
        OR id_ecf_cod_qualificacao IS NOT DISTINCT FROM CAST(:id_ecf_cod_qualificacao AS integer))
   AND (nullif(ecf_procurador_nome, '') IS NOT DISTINCT FROM CAST(:old_ecf_procurador_nome AS character varying(100))
        OR nullif(ecf_procurador_nome, '') IS NOT DISTINCT FROM CAST(:ecf_procurador_nome AS character varying(100)))
   AND (nullif(ecf_procurador_cnpj_cpf, '') IS NOT DISTINCT FROM CAST(:old_ecf_procurador_cnpj_cpf AS character varying(14))
        OR nullif(ecf_procurador_cnpj_cpf, '') IS NOT DISTINCT FROM CAST(:ecf_procurador_cnpj_cpf AS character varying(14)))
   AND (nullif(ecf_procurador_cod_qualif, '') IS NOT DISTINCT FROM CAST(:old_ecf_procurador_cod_qualif AS character varying(3))
        OR nullif(ecf_procurador_cod_qualif, '') IS NOT DISTINCT FROM CAST(:ecf_procurador_cod_qualif AS character varying(3)))
   AND (nullif(ecf_procurador_crc, '') IS NOT DISTINCT FROM CAST(:old_ecf_procurador_crc AS character varying(20))
        OR nullif(ecf_procurador_crc, '') IS NOT DISTINCT FROM CAST(:ecf_procurador_crc AS character varying(20)))
   AND (nullif(ecf_procurador_email, '') IS NOT DISTINCT FROM CAST(:old_ecf_procurador_email AS character varying(100))
        OR nullif(ecf_procurador_email, '') IS NOT DISTINCT FROM CAST(:ecf_procurador_email AS character varying(100)))
   AND (nullif(ecf_procurador_fone, '') IS NOT DISTINCT FROM CAST(:old_ecf_procurador_fone AS character varying(20))
        OR nullif(ecf_procurador_fone, '') IS NOT DISTINCT FROM CAST(:ecf_procurador_fone AS character varying(20)))
   AND (nullif(ecf_procurador_crc_uf, '') IS NOT DISTINCT FROM CAST(:old_ecf_procurador_crc_uf AS character(2))
        OR nullif(ecf_procurador_crc_uf, '') IS NOT DISTINCT FROM CAST(:ecf_procurador_crc_uf AS character(2)))
   AND (ecf_procurador_crc_data IS NOT DISTINCT FROM CAST(:old_ecf_procurador_crc_data AS date)
        OR ecf_procurador_crc_data IS NOT DISTINCT FROM CAST(:ecf_procurador_crc_data AS date))
   AND (nullif(ecf_procurador_resp_legal, '') IS NOT DISTINCT FROM CAST(:old_ecf_procurador_resp_legal AS character(1))
        OR nullif(ecf_procurador_resp_legal, '') IS NOT DISTINCT FROM CAST(:ecf_procurador_resp_legal AS character(1)))
   AND (id_ecf_proc_cod_qualificacao IS NOT DISTINCT FROM CAST(:old_id_ecf_proc_cod_qualificacao AS integer)
        OR id_ecf_proc_cod_qualificacao IS NOT DISTINCT FROM CAST(:id_ecf_proc_cod_qualificacao AS integer))
   AND (nullif(ecd_resp_termo_nome, '') IS NOT DISTINCT FROM CAST(:old_ecd_resp_termo_nome AS character varying(100))
        OR nullif(ecd_resp_termo_nome, '') IS NOT DISTINCT FROM CAST(:ecd_resp_termo_nome AS character varying(100)))
   AND (nullif(ecd_resp_termo_cnpj_cpf, '') IS NOT DISTINCT FROM CAST(:old_ecd_resp_termo_cnpj_cpf AS character varying(14))
        OR nullif(ecd_resp_termo_cnpj_cpf, '') IS NOT DISTINCT FROM CAST(:ecd_resp_termo_cnpj_cpf AS character varying(14)))
   AND (nullif(ecd_resp_termo_cod_qualif, '') IS NOT DISTINCT FROM CAST(:old_ecd_resp_termo_cod_qualif AS character varying(3))
        OR nullif(ecd_resp_termo_cod_qualif, '') IS NOT DISTINCT FROM CAST(:ecd_resp_termo_cod_qualif AS character varying(3)))
   AND (nullif(ecd_resp_termo_crc, '') IS NOT DISTINCT FROM CAST(:old_ecd_resp_termo_crc AS character varying(20))
        OR nullif(ecd_resp_termo_crc, '') IS NOT DISTINCT FROM CAST(:ecd_resp_termo_crc AS character varying(20)))
   AND (nullif(ecd_resp_termo_email, '') IS NOT DISTINCT FROM CAST(:old_ecd_resp_termo_email AS character varying(100))
        OR nullif(ecd_resp_termo_email, '') IS NOT DISTINCT FROM CAST(:ecd_resp_termo_email AS character varying(100)))
   AND (nullif(ecd_resp_termo_fone, '') IS NOT DISTINCT FROM CAST(:old_ecd_resp_termo_fone AS character varying(20))
        OR nullif(ecd_resp_termo_fone, '') IS NOT DISTINCT FROM CAST(:ecd_resp_termo_fone AS character varying(20)))
   AND (nullif(ecd_resp_termo_crc_uf, '') IS NOT DISTINCT FROM CAST(:old_ecd_resp_termo_crc_uf AS character(2))
        OR nullif(ecd_resp_termo_crc_uf, '') IS NOT DISTINCT FROM CAST(:ecd_resp_termo_crc_uf AS character(2)))
   AND (ecd_resp_termo_crc_data IS NOT DISTINCT FROM CAST(:old_ecd_resp_termo_crc_data AS date)
        OR ecd_resp_termo_crc_data IS NOT DISTINCT FROM CAST(:ecd_resp_termo_crc_data AS date))
   AND (id_ecd_resp_termo_cod_qualif IS NOT DISTINCT FROM CAST(:old_id_ecd_resp_termo_cod_qualif AS integer)
        OR id_ecd_resp_termo_cod_qualif IS NOT DISTINCT FROM CAST(:id_ecd_resp_termo_cod_qualif AS integer))
   AND data_fechamento IS NOT DISTINCT FROM CAST(:old_data_fechamento AS timestamp(0) without time zone)
   AND nullif(usuario_fechamento, '') IS NOT DISTINCT FROM CAST(:old_usuario_fechamento AS character varying(128))
