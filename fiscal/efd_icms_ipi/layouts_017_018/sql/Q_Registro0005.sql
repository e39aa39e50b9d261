-- Register 0005: the establishment's trade name, address and contacts. Telephone and fax keep their
-- digits only (at most 11: area code and number).
SELECT '0005' AS reg,
       substr(korva.retira_espacos(e.nome_fantasia), 1, 60) AS fantasia,
       substr(translate(btrim(e.cep), '.-', ''), 1, 8) AS cep,
       substr(korva.retira_espacos(e.endereco), 1, 60) AS "END",
       e.numero AS num,
       ' ' AS compl,
       e.bairro AS bairro,
       coalesce(nullif(substr(translate(e.telefone, '-.() ', ''), 1, 11), ''), ' ') AS fone,
       coalesce(nullif(substr(translate(e.fax, '-.() ', ''), 1, 11), ''), ' ') AS fax,
       coalesce(e.email, ' ') AS email
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
 WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
