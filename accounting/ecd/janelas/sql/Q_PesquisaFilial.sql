SELECT u."Código", u."Razão Social"
  FROM (SELECT f.codigo_filial AS "Código", e.razao_social AS "Razão Social"
          FROM korva_fis.filial f
          JOIN korva_fis.empresa e ON e.codigo_empresa = f.codigo_empresa_filial
         WHERE f.ativo = 1
           AND f.coligada = 0
           AND (f.codigo_empresa = CAST(:codigo_empresa AS integer) OR CAST(:codigo_empresa AS integer) = 0)
        UNION ALL
        SELECT '0', '<Matriz>') u
 ORDER BY CASE WHEN btrim(u."Código") ~ '^[0-9]+$' THEN CAST(btrim(u."Código") AS numeric) END, u."Código"
