-- One row per book kind ticked ("S"), in the kinds' order, numbered; the digest (upper case) for the
-- forms "R" and "B" only. NATUREZA_LIVRO, the kind's number, is read by I015.
SELECT 'I012' AS reg,
       row_number() OVER (ORDER BY k.natureza_livro) AS num_ord,
       k.nat_livr,
       0 AS tipo,
       CASE WHEN e.forma_escrituracao_sped IN ('R', 'B') THEN upper(btrim(CAST(:COD_HASH_AUX AS varchar))) END
         AS cod_hash_aux,
       k.natureza_livro
  FROM (VALUES (1, 'DIARIO GERAL', CAST(:NATUREZA_LIVRO1 AS varchar)),
               (2, 'RAZAO', CAST(:NATUREZA_LIVRO2 AS varchar)),
               (3, 'DIARIO AUXILIAR DE BANCOS', CAST(:NATUREZA_LIVRO3 AS varchar)),
               (4, 'DIARIO AUXILIAR DE CLIENTES', CAST(:NATUREZA_LIVRO4 AS varchar)),
               (5, 'DIARIO AUXILIAR DE FORNECEDORES', CAST(:NATUREZA_LIVRO5 AS varchar)),
               (6, 'REGISTRO DE ENTRADAS', CAST(:NATUREZA_LIVRO6 AS varchar)),
               (7, 'REGISTRO DE SAIDAS', CAST(:NATUREZA_LIVRO7 AS varchar)),
               (8, 'REGISTRO DE APURACAO DE ICMS', CAST(:NATUREZA_LIVRO8 AS varchar)),
               (9, 'REGISTRO DE DUPLICATAS', CAST(:NATUREZA_LIVRO9 AS varchar)),
               (10, 'REGISTRO DE INVENTARIO', CAST(:NATUREZA_LIVRO10 AS varchar)),
               (11, 'DIARIO COM ESCRITURACAO RESUMIDA', CAST(:NATUREZA_LIVRO11 AS varchar)),
               (12, 'LIVRO BALANCETE DIARIO', CAST(:NATUREZA_LIVRO12 AS varchar))) AS k (natureza_livro, nat_livr, marcado)
  JOIN korva_fis.empresa e ON e.codigo_empresa = CAST(:codigo_empresa AS integer)
 WHERE k.marcado = 'S'
 ORDER BY k.natureza_livro
