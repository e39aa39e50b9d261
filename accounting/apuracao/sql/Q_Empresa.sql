SELECT p.codigo_empresa,
       '(' || to_char(p.codigo_empresa, 'FM00') || ') ' || p.razao_social AS razao_social
  FROM korva.empresas_permitidas p
 ORDER BY p.codigo_empresa
