-- DIEF record 88-10: the period's declaration and its company (one row). Texts come shaped; the
-- width table cuts and pads them. Anexo_III is '1' without Anexo III lines, '0' with them.
SELECT '88' AS tipo_registro,
       '10' AS subtipo_registro,
       '1' AS periodicidade,
       to_char(ap.data_inicial, 'MMYYYY') AS periodo_apuracao,
       ap.tipo_declaracao_dief AS tipo_declaracao,
       '0' AS declaracao_movimento,
       emp.inscricao_estadual,
       emp.cgc AS cnpj,
       emp.razao_social,
       emp.nome_fantasia,
       korva_fis.formata_logradouro(emp.endereco, 'T') AS tipo_logradouro,
       korva_fis.formata_logradouro(emp.endereco, 'L') AS nome_logradouro,
       korva_fis.formata_logradouro(emp.endereco, 'N') AS numero_imovel,
       NULL::varchar AS complemento,
       emp.bairro,
       CASE WHEN nullif(btrim(cid.codigo_gia), '') IS NULL THEN '      '
            ELSE lpad(btrim(cid.codigo_gia), 6, '0') END AS cod_municipio,
       emp.uf AS unidade_federacao,
       replace(emp.cep, '-', '') AS cod_enderecamento_postal,
       lpad(substr(fe.digitos, 1, 2), 5, ' ') AS ddd_fone,
       lpad(substr(fe.digitos, 3), 10, ' ') AS fone,
       coalesce(nullif(btrim(emp.e_mail), ''), nullif(btrim(emp.email), ''), ' ') AS email_contribuinte,
       ap.tipo_tributacao_imposto_dief AS tp_tribut_imposto,
       ap.forma_tributacao_imposto_dief AS forma_escrit_imposto,
       ap.tipo_contribuinte_dief AS tp_contribuinte,
       CASE WHEN EXISTS (SELECT 1 FROM korva_fis.dief_anexo_iii x WHERE x.id_apuracao_icms = ap.id_apuracao_icms)
            THEN '0' ELSE '1' END AS anexo_iii,
       '1' AS anexo_i,
       coalesce(nullif(ap.crc_contador_dief, ''), ' ') AS crc_contador,
       coalesce(nullif(ap.uf_contador_dief, ''), ' ') AS uf_contador,
       coalesce(nullif(ap.nome_contador_dief, ''), ' ') AS nome_contador,
       substr(fc.digitos, 1, 2) AS ddd_fone_contador,
       substr(fc.digitos, 3) AS fone_contador,
       coalesce(nullif(ap.email_contador_dief, ''), ' ') AS email_contador,
       CASE WHEN length(dc.digitos) < 14 THEN '   ' || dc.digitos ELSE dc.digitos END AS cpf_cnpj_contador,
       coalesce(nullif(ap.troca_municipio_dief, ''), ' ') AS troca_municipio,
       '1' AS anexo_v,
       '1' AS anexo_i_mensal
  FROM korva_fis.apuracao_icms ap
  JOIN korva_fis.empresa emp ON emp.codigo_empresa = ap.codigo_empresa
  LEFT JOIN korva_fin.cep cep ON cep.cep = replace(emp.cep, '-', '')
  LEFT JOIN korva_fin.cidade cid ON cid.codigo_cidade = cep.codigo_cidade
 CROSS JOIN LATERAL (SELECT translate(coalesce(emp.telefone, ''), '()- ', '') AS digitos) fe
 CROSS JOIN LATERAL (SELECT translate(coalesce(ap.telefone_contador_dief, ''), '()- ', '') AS digitos) fc
 CROSS JOIN LATERAL (SELECT translate(coalesce(ap.cpf_contador_dief, ''), '-./', '') AS digitos) dc
 WHERE ap.id_apuracao_icms = :id_apuracao_icms
