-- What record 21 requires of each company it is written for (those of Q_Tipo21): the digits of its
-- state registration.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:CODIGO_EMPRESA AS integer)) AS codigo_empresa)
SELECT e.codigo_empresa, korva.so_numero(e.inscricao_estadual) AS inscricao_estadual
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
    OR (e.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
        AND NOT EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = e.codigo_empresa))
 ORDER BY e.codigo_empresa
