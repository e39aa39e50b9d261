-- Nova GIA records 25 to 28: the ressarcimento rows of the entries merged into each record 20 line of a
-- ressarcimento code, under that line (merged by its key).
SELECT o.chave,
       substr(r.tipo_tabela, 2) AS tipo_tabela,
       CAST(nullif(replace(btrim(coalesce(r.ie, '')), '.', ''), '') AS numeric(12)) AS ie,
       r.nota_fiscal,
       r.codigo_autorizacao,
       r.valor
  FROM korva_fis.gia_ocorrencias(:codigo_empresa, CAST(:data_inicial AS date), CAST(:data_final AS date)) o
  JOIN korva_fis.ressarcimento r ON r.id_apuracao_icms_item = o.id_apuracao_icms_item
 WHERE (o.codigo_subitem IN ('00218', '00219', '00704', '00705', '00706', '00707', '00729', '00730')
        AND r.tipo_tabela IN ('Q25', 'Q26', 'Q27'))
    OR (o.codigo_subitem IN ('00220', '00221', '00223', '00740', '00741', '00744', '00745') AND r.tipo_tabela = 'Q28')
 ORDER BY o.chave COLLATE "C", r.codigo_autorizacao COLLATE "C", r.id_ressarcimento
