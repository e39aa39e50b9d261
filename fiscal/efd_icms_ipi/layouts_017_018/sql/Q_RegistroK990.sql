-- Closing of block K: the block's lines, this one included.
SELECT 'K990' AS reg, CAST(CAST(:qtd_lin_k AS integer) AS varchar) AS qtd_lin_k
  FROM dual
