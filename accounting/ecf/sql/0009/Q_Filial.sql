-- The company's branch list: affiliated branch companies, the company's own branches, then 0 (its own books).
SELECT * FROM (
SELECT f.id_filial
  FROM korva_fis.filial f
  JOIN korva_fis.empresa e ON e.codigo_empresa = f.codigo_empresa_filial
 WHERE f.ativo = 1 AND f.codigo_empresa_filial = CAST(:CODIGO_EMPRESA AS integer) AND f.coligada = 1
UNION ALL
SELECT f.id_filial
  FROM korva_fis.filial f
  JOIN korva_fis.empresa e ON e.codigo_empresa = f.codigo_empresa_filial
 WHERE f.ativo = 1 AND f.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer) AND f.coligada = 0
UNION ALL
SELECT 0) x
