SELECT t.id_filial, t.codigo_empresa, t.codigo_empresa_filial, t.codigo_filial, t.razao_social
  FROM (SELECT f.id_filial + 1 AS id_filial, f.codigo_empresa, f.codigo_empresa_filial, f.codigo_filial,
               '(' || lpad(btrim(f.codigo_filial), 2, '0') || ') ' || e.razao_social AS razao_social
          FROM korva_fis.filial f
          JOIN korva_fis.empresa e ON e.codigo_empresa = f.codigo_empresa_filial
         WHERE f.codigo_empresa_filial = CAST(:codigo_empresa AS integer)
           AND f.ativo = 1
           AND f.coligada = 1
        UNION ALL
        SELECT f.id_filial + 1, f.codigo_empresa, f.codigo_empresa_filial, f.codigo_filial,
               '(' || lpad(btrim(f.codigo_filial), 2, '0') || ') ' || e.razao_social
          FROM korva_fis.filial f
          JOIN korva_fis.empresa e ON e.codigo_empresa = f.codigo_empresa_filial
         WHERE f.codigo_empresa = CAST(:codigo_empresa AS integer)
           AND f.ativo = 1
           AND f.coligada = 0
        UNION ALL
        SELECT 1, 1, 1, '0', '<Matriz>') t
 ORDER BY CASE WHEN btrim(t.codigo_filial) ~ '^[0-9]+$' THEN CAST(btrim(t.codigo_filial) AS numeric) END,
          t.codigo_filial
