SELECT e.codigo_empresa,
       e.razao_social,
       '(' || to_char(e.codigo_empresa, 'FM09') || ') ' || e.razao_social AS empresa,
       e.cgc,
       e.inscricao_estadual,
       e.forma_escrituracao_sped
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa IN (SELECT p.codigo_empresa FROM korva.empresas_permitidas p)
   AND NOT EXISTS (SELECT 1
                     FROM korva_fis.filial f
                    WHERE f.codigo_empresa_filial = e.codigo_empresa
                      AND f.codigo_empresa <> e.codigo_empresa
                      AND f.coligada = 0)
 ORDER BY e.razao_social
