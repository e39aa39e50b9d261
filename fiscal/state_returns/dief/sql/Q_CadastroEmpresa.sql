-- What record 88-10 requires of the company besides its registration and CNPJ: its state and street.
SELECT e.codigo_empresa, e.uf, e.endereco
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)
