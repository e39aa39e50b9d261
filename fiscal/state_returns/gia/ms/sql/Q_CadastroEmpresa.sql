-- What line 00 requires of the company: the digits of its state registration.
SELECT e.codigo_empresa, korva.so_numero(e.inscricao_estadual) AS inscricao_estadual
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :codigo_empresa
