-- The GIA window's company, only when the user may see it.
SELECT e.codigo_empresa,
       e.codigo_empresa || ' - ' || e.razao_social AS nome,
       e.uf
  FROM korva_fis.empresa e
  JOIN korva.empresas_permitidas p ON p.codigo_empresa = e.codigo_empresa
 WHERE e.codigo_empresa = :v_empresa
