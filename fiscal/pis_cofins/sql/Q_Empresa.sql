SELECT e.codigo_empresa,
       '(' || to_char(e.codigo_empresa, 'FM09') || ') ' || e.razao_social AS razao_social
  FROM korva_fis.empresa e
 ORDER BY e.codigo_empresa
