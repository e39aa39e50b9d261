-- What record 10 requires of the head company of the group: its CNPJ, state registration (its
-- digits) and state.
SELECT e.codigo_empresa, korva.so_numero(e.cgc) AS cnpj, korva.so_numero(e.inscricao_estadual) AS inscricao_estadual, e.uf
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = korva_fis.empresa_cabeca_grupo(CAST(:codigo_empresa AS integer))
