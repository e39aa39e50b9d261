-- Register 0150: the distinct participants of the work table in the order of their codes; abroad
-- ("EX") the fields from the document to the phone are a blank.
SELECT t.reg, t.cod_part, t.nome, t.cod_pais, t.cnpj, t.ie, t.uf, t.cep, t."END", t.num, t.compl, t.bairro,
       t.cod_mun, t.fone
  FROM (SELECT DISTINCT
               '0150' AS reg,
               w.id_entidade_dest AS cod_part,
               w.nome_dest AS nome,
               w.codigo_pais_dest AS cod_pais,
               CASE WHEN w.uf_dest = 'EX' THEN ' ' WHEN w.tipo_dest = 'J' THEN w.cnpj_dest ELSE w.cpf_dest END AS cnpj,
               CASE WHEN w.uf_dest = 'EX' THEN ' ' ELSE w.inscricao_estadual_dest END AS ie,
               CASE WHEN w.uf_dest = 'EX' THEN ' ' ELSE w.uf_dest END AS uf,
               CASE WHEN w.uf_dest = 'EX' THEN ' ' ELSE w.cep END AS cep,
               CASE WHEN w.uf_dest = 'EX' THEN ' ' ELSE w.logradouro_dest END AS "END",
               CASE WHEN w.uf_dest = 'EX' THEN ' ' ELSE w.numero_dest END AS num,
               ' ' AS compl,
               CASE WHEN w.uf_dest = 'EX' THEN ' ' ELSE w.bairro_dest END AS bairro,
               CASE WHEN w.uf_dest = 'EX' THEN ' ' ELSE w.codigo_municipio_dest END AS cod_mun,
               CASE WHEN w.uf_dest = 'EX' THEN ' ' ELSE w.fone END AS fone
          FROM korva_nfe.temp_inscricao_estadual_0150 w) t
 ORDER BY t.cod_part COLLATE "C"
