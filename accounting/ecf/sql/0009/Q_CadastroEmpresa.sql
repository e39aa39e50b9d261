-- What registers 0000 and 0030 require of the period's company: its CNPJ, its state and its street.
SELECT e.codigo_empresa, translate(btrim(e.cgc), '.-/', '') AS cnpj, e.uf, e.endereco
  FROM korva_fis.apuracao_contabil ac
  JOIN korva_fis.empresa e ON e.codigo_empresa = ac.codigo_empresa
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
