-- Record 88M (GRF): the group's head company had no GRF entry in the period.
SELECT '88' AS tipo, 'M' AS subtipo, korva.so_numero(e.cgc) AS cnpj_cpf,
       'Sem Movimento de Entradas/Saídas' AS mensagem, NULL AS brancos
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = korva_fis.empresa_cabeca_grupo(CAST(:codigo_empresa AS integer))
