-- Record 10: the head company of the group (the first one no company lists as a branch), with the
-- period, the nature of the operations and the finality.
WITH grupo AS (SELECT g.codigo_empresa
                 FROM korva_fis.empresa e
                 JOIN korva_fis.empresa g
                   ON btrim(g.cgc) = btrim(e.cgc) AND btrim(g.inscricao_estadual) = btrim(e.inscricao_estadual)
                WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)),
     cabeca AS (SELECT e.*
                  FROM korva_fis.empresa e
                 WHERE e.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
                   AND NOT EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = e.codigo_empresa)
                 ORDER BY e.codigo_empresa
                 LIMIT 1),
     ie AS (SELECT c.*, left(translate(coalesce(c.inscricao_estadual, ''), '.-', ''), 14) AS ie14 FROM cabeca c)
SELECT '10' AS tipo, translate(coalesce(c.cgc, ''), './-', '') AS cgc,
       CASE WHEN korva.so_numero(c.ie14) = '' THEN NULL
            WHEN c.uf = 'RO' THEN lpad(CAST(CAST(korva.so_numero(c.ie14) AS numeric) AS text), 14, '0')
            ELSE CAST(CAST(korva.so_numero(c.ie14) AS numeric) AS text) END AS inscricao_estadual,
       c.razao_social, c.cidade, c.uf,
       rpad(coalesce(nullif(translate(coalesce(c.fax, ''), '()- ', ''), ''), '0'), 10, '0') AS fax,
       CAST(:data_inicial AS date) AS data_inicial, CAST(:data_final AS date) AS data_final, '3' AS convenio,
       CAST(:ident_natureza AS integer) AS natureza, CAST(:finalidade AS integer) AS finalidade
  FROM ie c
