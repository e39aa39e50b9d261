-- Count of lines per register, from the run's count rows (scratch key 2), in the plain character
-- order of the codes: blocks 0, 1 and 9 before B, C, D, E, G, H and K.
SELECT '9900' AS reg,
       c.caracter AS reg_blc,
       CAST(CAST(trunc(c.numero) AS bigint) AS varchar) AS qtd_reg_blc
  FROM korva.clausula_in c
 WHERE c.chave = 2
   AND c.numero > 0
 ORDER BY c.caracter COLLATE "C"
