-- Why register 0000 has no row: the period's company, its CEP as typed, and whether the CEP and its
-- city are registered.
SELECT e.codigo_empresa,
       e.cep AS cep,
       c.cep AS cep_cadastrado,
       cid.codigo_cidade AS codigo_cidade
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
  LEFT JOIN korva_fin.cep c ON c.cep = translate(btrim(e.cep), '.-', '')
  LEFT JOIN korva_fin.cidade cid ON cid.codigo_cidade = c.codigo_cidade
 WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
