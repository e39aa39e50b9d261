-- The period, its company, the company's postal code and city; after "#FIM#" the values of the run.
SELECT '0000' AS reg,
       'LECF' AS nome_esc,
       CAST(:COD_VER AS varchar) AS cod_ver,
       btrim(translate(e.cgc, '.-/', '')) AS cnpj,
       substr(e.razao_social, 1, 100) AS nome,
       ac.ecf_ind_sit_ini_per AS ind_sit_ini_per,
       ac.ecf_sit_especial AS sit_especial,
       CASE WHEN ac.ecf_sit_especial = 6 THEN ac.ecf_pat_reman_cis END AS pat_remen_cis,
       to_char(ac.ecd_data_sit_esp, 'DDMMYYYY') AS dt_sit_esp,
       to_char(ac.data_inicial, 'DDMMYYYY') AS dt_ini,
       to_char(ac.data_final, 'DDMMYYYY') AS dt_fin,
       ac.ecf_retificadora AS retificadora,
       ac.ecf_num_rec AS num_rec,
       ac.ecf_ecd_tipo AS tip_ecf,
       ac.ecf_ecd_cod_scp AS cod_scp,
       '#FIM#' AS delimitador_fim,
       ac.data_inicial,
       ac.data_final,
       ac.ecf_forma_apuracao,
       CASE WHEN ac.ecf_forma_apuracao = 'A' THEN ac.ecf_mes_bal_red ELSE ' ' END AS ecf_mes_bal_red,
       ac.ecf_forma_trib_per,
       ac.ecf_forma_tributacao,
       ac.ecf_tip_esc_pre,
       ac.justiticativa_k915_k935,
       ac.codigo_empresa
  FROM korva_fis.apuracao_contabil ac
  JOIN korva_fis.empresa e ON e.codigo_empresa = ac.codigo_empresa
  JOIN korva_fin.cep c ON c.cep = translate(btrim(e.cep), '.-', '')
  JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
