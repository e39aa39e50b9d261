-- Record 11: the address and contact of the head company of the group.
SELECT '11' AS tipo,
       coalesce(c.endereco, '') || ' ' || coalesce(nullif(c.numero, ''), ' ') AS logradouro,
       '00000' AS numero, coalesce(nullif(btrim(c.identificacao_empresa), ''), 'S/N') AS complemento,
       c.bairro, translate(coalesce(c.cep, ''), '-', '') AS cep,
       coalesce(nullif(btrim(c.diretor), ''), 'X') AS contato, coalesce(c.fone, c.telefone) AS fone
  FROM korva_fis.empresa c
 WHERE c.codigo_empresa = korva_fis.empresa_cabeca_grupo(CAST(:codigo_empresa AS integer))
