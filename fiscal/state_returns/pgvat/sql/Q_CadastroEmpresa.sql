-- What register 0000 requires of the period's company: the CNPJ of a legal person (a natural
-- person's register has none, so nothing is required of it) and its state registration.
SELECT e.codigo_empresa,
       CASE WHEN e.tipo_pessoa = 'J' THEN btrim(translate(btrim(e.cgc), '.-/', '')) ELSE '-' END AS cnpj,
       btrim(translate(btrim(e.inscricao_estadual), '.-/', '')) AS inscricao_estadual
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
 WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
