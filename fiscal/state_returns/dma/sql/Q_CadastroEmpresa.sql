-- What record 01 requires of each declarant company: the digits of its state registration.
SELECT e.codigo_empresa, korva.so_numero(e.inscricao_estadual) AS inscricao_estadual
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa IN (SELECT korva_fis.dma_declarantes(:codigo_empresa))
 ORDER BY e.codigo_empresa
