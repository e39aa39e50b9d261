-- Record 90: the head company of the group; the counts come from the run.
WITH grupo AS (SELECT g.codigo_empresa
                 FROM korva_fis.empresa e
                 JOIN korva_fis.empresa g
                   ON btrim(g.cgc) = btrim(e.cgc) AND btrim(g.inscricao_estadual) = btrim(e.inscricao_estadual)
                WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer))
SELECT translate(coalesce(c.cgc, ''), './-', '') AS cgc,
       translate(coalesce(c.inscricao_estadual, ''), './-', '') AS inscricao_estadual
  FROM korva_fis.empresa c
 WHERE c.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
   AND NOT EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = c.codigo_empresa)
 ORDER BY c.codigo_empresa
 LIMIT 1
