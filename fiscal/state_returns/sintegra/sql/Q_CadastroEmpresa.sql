-- What records 10 and 11 require of the head company of the group: its CNPJ, state registration
-- (its digits) and state, and its street.
SELECT e.codigo_empresa, korva.so_numero(e.cgc) AS cnpj, korva.so_numero(e.inscricao_estadual) AS inscricao_estadual,
       e.uf, e.endereco
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = korva_fis.empresa_cabeca_grupo(CAST(:codigo_empresa AS integer))
