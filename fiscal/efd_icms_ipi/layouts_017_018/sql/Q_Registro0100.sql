-- Register 0100: the accountant of the period and the accounting office. A row only when an exercise
-- configuration of the company covers the period (the run refuses to write a file without one) and,
-- with exige_cep 1, the company's postal code is registered with its city.
-- EMAIL: that of the entity whose CPF/CNPJ is the accountant's CPF, else the office's.
-- COD_MUN: the office's city, else the company's.
SELECT '0100' AS reg,
       substr(korva.retira_espacos(a.nome_contador), 1, 100) AS nome,
       lpad(translate(btrim(a.cpf_contador), '.-/ ', ''), 11, '0') AS cpf,
       substr(translate(btrim(a.crc_contador), '.-/ ', ''), 1, 15) AS crc,
       CASE WHEN esc.tipo_pessoa = 'J' THEN translate(btrim(esc.cgc), '.-/', '') ELSE ' ' END AS cnpj,
       substr(translate(btrim(esc.cep), '.-', ''), 1, 8) AS cep,
       esc.endereco AS "END",
       substr(esc.numero, 1, 10) AS num,
       esc.complemento AS compl,
       esc.bairro AS bairro,
       substr(translate(esc.telefone, '-() ', ''), 1, 11) AS fone,
       substr(translate(esc.fax, '-() ', ''), 1, 11) AS fax,
       substr(coalesce((SELECT min(x.email)
                          FROM korva_ven.entidade x
                         WHERE CAST(nullif(regexp_replace(x.cgc, '[^0-9]', '', 'g'), '') AS numeric)
                               = CAST(nullif(regexp_replace(a.cpf_contador, '[^0-9]', '', 'g'), '') AS numeric)),
                       esc.email), 1, 100) AS email,
       lpad(coalesce(nullif(btrim(esc.codigo_municipio), ''),
                     CAST(cid_esc.codigo_ibge AS varchar),
                     CAST(cid_emp.codigo_ibge AS varchar)), 7, '0') AS cod_mun
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.configuracao_exercicio ce
    ON ce.codigo_empresa = a.codigo_empresa
   AND a.data_inicial BETWEEN ce.data_inicio AND ce.data_final
   AND a.data_final BETWEEN ce.data_inicio AND ce.data_final
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
  LEFT JOIN korva_ven.entidade esc ON esc.id_entidade = a.id_entidade_escritorio
  LEFT JOIN korva_fin.cep cep_esc ON cep_esc.cep = translate(btrim(esc.cep), '.-', '')
  LEFT JOIN korva_fin.cidade cid_esc ON cid_esc.codigo_cidade = cep_esc.codigo_cidade
  LEFT JOIN korva_fin.cep cep_emp ON cep_emp.cep = translate(btrim(e.cep), '.-', '')
  LEFT JOIN korva_fin.cidade cid_emp ON cid_emp.codigo_cidade = cep_emp.codigo_cidade
 WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
   AND (CAST(:exige_cep AS integer) = 0 OR cid_emp.codigo_cidade IS NOT NULL)
 ORDER BY ce.data_inicio
