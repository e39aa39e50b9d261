-- The company of the window with its postal code and city, and the window's period: 11 fields.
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
       '0' AS ind_sit_esp
  FROM korva_fis.empresa e
  JOIN korva_fin.cep c ON c.cep = translate(btrim(e.cep), '.-', '')
  JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade
 WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)
