-- Count of lines per register (scratch key 2), the registers with lines, in the order of the codes.
SELECT '9900' AS reg,
       c.caracter AS reg_blc,
       CAST(CAST(trunc(c.numero) AS bigint) AS varchar) AS qtd_reg_blc
  FROM korva.clausula_in c
 WHERE c.chave = CAST(:chave AS integer)
   AND c.numero > 0
 ORDER BY c.caracter COLLATE "C"
