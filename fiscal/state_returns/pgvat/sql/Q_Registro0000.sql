-- Register 0000: the layout "01" of the file, its finality (the option's position in two digits), the
-- period's month and the producer. A company whose CEP or its city is missing gives no row.
SELECT '0000' AS reg,
       'PRODCRED' AS prodcred,
       '01' AS cod_ver,
       lpad(CAST(CAST(:codigo_finalidade AS integer) AS varchar), 2, '0') AS cod_fin,
       to_char(a.data_inicial, 'MMYYYY') AS periodo,
       substr(e.razao_social, 1, 100) AS nome_produtor,
       CASE WHEN e.tipo_pessoa = 'J' THEN btrim(translate(btrim(e.cgc), '.-/', '')) ELSE ' ' END AS cnpj,
       coalesce(btrim(translate(btrim(e.inscricao_estadual), '.-/', '')), ' ') AS ie
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
  JOIN korva_fin.cep c ON c.cep = translate(btrim(e.cep), '.-', '')
  JOIN korva_fin.cidade cid ON cid.codigo_cidade = c.codigo_cidade
 WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
