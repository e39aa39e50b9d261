SELECT '0030' AS reg, e.natureza_estabelecimento AS cod_nat, substr(e.cnae, 1, 7) AS cnae_fiscal, e.endereco,
       substr(e.numero, 1, 6) AS num, ' ' AS compl, e.bairro, e.uf, ci.codigo_ibge AS cod_mun,
       replace(c.cep, '-', '') AS cep, ' ' AS num_tel, e.e_mail AS email,
       '#FIM#' AS delimitador_fim
  FROM korva_fis.apuracao_contabil ac
  JOIN korva_fis.empresa e ON e.codigo_empresa = ac.codigo_empresa
  JOIN korva_fin.cep c ON c.cep = translate(btrim(e.cep), '.-', '')
  JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
