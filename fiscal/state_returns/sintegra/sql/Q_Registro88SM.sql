-- Records 88 SME and SMS (Mato Grosso do Sul): the group's head company without entries ("SME") or
-- without exits ("SMS") in the period.
WITH c AS (SELECT e.*, left(translate(coalesce(e.inscricao_estadual, ''), '.-', ''), 14) AS ie14
             FROM korva_fis.empresa e
            WHERE e.codigo_empresa = korva_fis.empresa_cabeca_grupo(CAST(:codigo_empresa AS integer)))
SELECT '88' AS tipo, CAST(:subtipo AS text) AS subtipo, translate(coalesce(c.cgc, ''), './-', '') AS cgc,
       CASE WHEN korva.so_numero(c.ie14) = '' THEN NULL
            ELSE CAST(CAST(korva.so_numero(c.ie14) AS numeric) AS text) END AS inscricao_estadual,
       CASE CAST(:subtipo AS text) WHEN 'SME' THEN 'Sem movimento de entradas' ELSE 'Sem movimento de saidas' END AS mensagem,
       NULL AS brancos
  FROM c
