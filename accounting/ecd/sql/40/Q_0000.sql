-- The company of the window with its postal code and city; the period, purpose, hash, type and SCP
-- code as the window gives them.
SELECT '0000' AS reg,
       'LECD' AS lecd,
       to_char(CAST(:data_inicial AS date), 'DDMMYYYY') AS dt_ini,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS dt_fim,
       substr(e.razao_social, 1, 100) AS nome,
       trim(translate(e.cgc, '.-/', '')) AS cnpj,
       e.uf,
       trim(translate(e.inscricao_estadual, '.-/', '')) AS ie,
       trim(to_char(ci.codigo_ibge, 'FM0000000')) AS cod_mun,
       e.inscricao_municipal AS im,
       ' ' AS ind_sit_esp,
       '0' AS ind_sit_ini_per,
       CASE WHEN e.nire IS NULL THEN '0' ELSE '1' END AS ind_nire,
       CAST(:ind_fin_esc AS integer) AS ind_fin_esc,
       CAST(:cod_hash_sub AS varchar) AS cod_hash_sub,
       CASE WHEN CAST(:ind_fin_esc AS integer) = 3 THEN e.nire END AS nire_subst,
       e.empresa_grande_porte AS ind_emp_grd_prt,
       CAST(:tip_ecd AS integer) AS tip_ecd,
       CAST(:cod_scp AS varchar) AS cod_scp,
       'N' AS ident_mf
  FROM korva_fis.empresa e
  JOIN korva_fin.cep c ON c.cep = translate(btrim(e.cep), '.-', '')
  JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade
 WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)
