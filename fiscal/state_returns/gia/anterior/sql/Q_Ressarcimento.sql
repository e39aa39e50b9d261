-- Nova GIA records 25 to 28, layouts before 0210: the ressarcimento rows of one adjustment entry (the
-- record 20 line's own), opened for each line of a ressarcimento code.
SELECT substr(r.tipo_tabela, 2) AS tipo_tabela,
       CAST(nullif(replace(btrim(coalesce(r.ie, '')), '.', ''), '') AS numeric(12)) AS ie,
       r.nota_fiscal,
       r.codigo_autorizacao,
       r.valor
  FROM korva_fis.ressarcimento r
 WHERE r.id_apuracao_icms_item = :id_apuracao_icms_item
 ORDER BY r.tipo_tabela, r.ie COLLATE "C", r.nota_fiscal COLLATE "C", r.codigo_autorizacao COLLATE "C", r.id_ressarcimento
