-- The branches whose balances the previous-year figures sum (active, not affiliated; every company
-- for company 0) and the head office "<Matriz>" as 0.
SELECT 0 AS codigo, '<Matriz>' AS razao_social
UNION ALL
SELECT f.codigo_filial::numeric, e.razao_social
  FROM korva_fis.filial f
  LEFT JOIN korva_fis.empresa e ON e.codigo_empresa = f.codigo_empresa_filial
 WHERE (f.codigo_empresa = :codigo_empresa OR :codigo_empresa = 0)
   AND f.ativo = 1 AND f.coligada = 0
   AND f.codigo_filial ~ '^[0-9]+$'
 ORDER BY 1
