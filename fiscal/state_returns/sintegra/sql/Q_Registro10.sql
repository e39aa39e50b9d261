-- Record 10: the head company of the group (the first one no company lists as a branch, else the
-- company itself), with the period, the nature of the operations and the finality.
WITH cabeca AS (SELECT e.*
                  FROM korva_fis.empresa e
                 WHERE e.codigo_empresa = korva_fis.empresa_cabeca_grupo(CAST(:codigo_empresa AS integer))),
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
