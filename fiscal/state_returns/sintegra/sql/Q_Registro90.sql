-- Record 90: the head company of the group; the counts come from the run.
SELECT translate(coalesce(c.cgc, ''), './-', '') AS cgc,
       translate(coalesce(c.inscricao_estadual, ''), './-', '') AS inscricao_estadual
  FROM korva_fis.empresa c
 WHERE c.codigo_empresa = korva_fis.empresa_cabeca_grupo(CAST(:codigo_empresa AS integer))
