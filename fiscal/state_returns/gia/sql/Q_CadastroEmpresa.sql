-- What record 05 requires of the company: the digits of its state registration and of its CNPJ.
SELECT e.codigo_empresa, korva.so_numero(e.inscricao_estadual) AS inscricao_estadual, korva.so_numero(e.cgc) AS cnpj
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :codigo_empresa
