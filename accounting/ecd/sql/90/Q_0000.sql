-- The bookkeeping and its company: the period row, its company, the company's postal code and city.
-- The end date is the special situation's date unless the situation is 0; SITUACAO_NULA_ZERO 1 (from
-- 7.00) counts a null situation as 0, 0 (6.00) does not.
SELECT '0000' AS reg,
       'LECD' AS lecd,
       to_char(ac.data_inicial, 'DDMMYYYY') AS dt_ini,
       to_char(CASE WHEN coalesce(ac.ecf_sit_especial, CASE WHEN CAST(:SITUACAO_NULA_ZERO AS integer) = 1 THEN 0 END) = 0 THEN ac.data_final ELSE ac.ecd_data_sit_esp END,
               'DDMMYYYY') AS dt_fim,
       substr(e.razao_social, 1, 100) AS nome,
       trim(translate(e.cgc, '.-/', '')) AS cnpj,
       e.uf,
       trim(translate(e.inscricao_estadual, '.-/', '')) AS ie,
       trim(to_char(ci.codigo_ibge, 'FM0000000')) AS cod_mun,
       e.inscricao_municipal AS im,
       CASE WHEN ac.ecf_sit_especial IN (5, 6) THEN '1'
            WHEN ac.ecf_sit_especial = 2 THEN '2'
            WHEN ac.ecf_sit_especial IN (3, 4) THEN '3'
            WHEN ac.ecf_sit_especial = 1 THEN '4'
            ELSE ' ' END AS ind_sit_esp,
       ac.ecf_ind_sit_ini_per AS ind_sit_ini_per,
       CASE WHEN e.nire IS NULL THEN '0' ELSE '1' END AS ind_nire,
       ac.ecd_finalidade_escrituracao AS ind_fin_esc,
       CASE WHEN ac.ecd_finalidade_escrituracao = 1 THEN ac.ecd_hash_escritu_substituida END AS cod_hash_sub,
       e.empresa_grande_porte AS ind_emp_grd_prt,
       ac.ecf_ecd_tipo AS tip_ecd,
       ac.ecf_ecd_cod_scp AS cod_scp,
       'N' AS ident_mf,
       CASE WHEN ac.escrituracao_consolidada = 1 THEN 'S' ELSE 'N' END AS ind_esc_cons,
       '0' AS ind_centralizada,
       ac.indicador_mudanca_plano_contas AS ind_mudanc_pc,
       ac.codigo_plano_referencial AS cod_plan_ref
  FROM korva_fis.apuracao_contabil ac
  JOIN korva_fis.empresa e ON e.codigo_empresa = ac.codigo_empresa
  JOIN korva_fin.cep c ON c.cep = translate(btrim(e.cep), '.-', '')
  JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade
 WHERE ac.id_apuracao_contabil = CAST(:id_apuracao_contabil AS integer)
