-- The period's company, its postal code and whether the code and its city have their rows.
SELECT e.cep,
       CASE WHEN ci.codigo_cidade IS NULL THEN 0 ELSE 1 END AS cadastrado
  FROM korva_fis.apuracao_contabil ac
  JOIN korva_fis.empresa e ON e.codigo_empresa = ac.codigo_empresa
  LEFT JOIN korva_fin.cep c ON c.cep = translate(btrim(e.cep), '.-', '')
  LEFT JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
