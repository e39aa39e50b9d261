SELECT t.codigo_empresa
  FROM (SELECT f.codigo_empresa, 1 AS ordem
          FROM korva_fis.filial f
         WHERE f.codigo_empresa_filial = CAST(:empresa_atual AS integer)
           AND f.coligada = 0
        UNION ALL
        SELECT e.codigo_empresa, 2
          FROM korva_fis.empresa e
         WHERE e.codigo_empresa = CAST(:empresa_atual AS integer)) t
 ORDER BY t.ordem, t.codigo_empresa
 LIMIT 1
