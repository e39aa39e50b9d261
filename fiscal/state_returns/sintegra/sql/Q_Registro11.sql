-- Record 11: the address and contact of the head company of the group.
WITH grupo AS (SELECT g.codigo_empresa
                 FROM korva_fis.empresa e
                 JOIN korva_fis.empresa g
                   ON btrim(g.cgc) = btrim(e.cgc) AND btrim(g.inscricao_estadual) = btrim(e.inscricao_estadual)
                WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer))
SELECT '11' AS tipo,
       coalesce(c.endereco, '') || ' ' || coalesce(nullif(c.numero, ''), ' ') AS logradouro,
       '00000' AS numero, coalesce(nullif(btrim(c.identificacao_empresa), ''), 'S/N') AS complemento,
       c.bairro, translate(coalesce(c.cep, ''), '-', '') AS cep,
       coalesce(nullif(btrim(c.diretor), ''), 'X') AS contato, coalesce(c.fone, c.telefone) AS fone
  FROM korva_fis.empresa c
 WHERE c.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
   AND NOT EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = c.codigo_empresa)
 ORDER BY c.codigo_empresa
 LIMIT 1
