-- The Parte B accounts of the apuração that have their row of the Receita's table. DATA_FINAL_SEMPRE 1: the
-- period's end as DT_AP_LAL; TRIBUTO_I 1: "I" as COD_TRIBUTO.
SELECT 'M010' AS reg, b.codigo_conta AS cod_cta_b, b.descricao AS desc_cta_lal,
       to_char(CASE WHEN CAST(:DATA_FINAL_SEMPRE AS integer) = 1 THEN ac.data_final
                    ELSE coalesce(b.data_criacao, ac.data_final) END, 'DDMMYYYY') AS dt_ap_lal,
       substr(t.codigo_tabela_rfb, 1, 6) AS cod_pb_rfb,
       to_char(b.data_limite, 'DDMMYYYY') AS dt_lim_lal,
       CASE WHEN CAST(:TRIBUTO_I AS integer) = 1 THEN 'I' ELSE coalesce(b.tipo_tributo, 'I') END AS cod_tributo,
       b.saldo_inicial AS vl_saldo_ini, b.tipo AS ind_vl_saldo_ini, b.cnpj AS cnpj_sit_esp,
       ac.ecf_forma_tributacao, ac.ecf_forma_apuracao, ac.ecf_forma_trib_per, ac.ecf_cod_qualif_pj
  FROM korva_fis.apuracao_lalur_contas_parteb b
  JOIN korva_fis.apuracao_lalur_tabela_rfb t ON t.id_apuracao_lalur_tabela_rfb = b.id_apuracao_lalur_tabela_rfb
  JOIN korva_fis.apuracao_contabil ac ON ac.id_apuracao_contabil = b.id_apuracao_contabil
 WHERE b.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
 ORDER BY b.codigo_conta COLLATE "C", b.id_lalur_contas_parteb
