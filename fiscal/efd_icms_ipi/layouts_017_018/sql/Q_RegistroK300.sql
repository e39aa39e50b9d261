-- Register K300: joint production by other firms, one line per closing day
-- (korva_pcp.producao_terceiros_bloco_k, joint); the day's products are K301's.
SELECT 'K300' AS reg,
       to_char(x.data_encerramento, 'DDMMYYYY') AS dt_prod,
       x.data_encerramento
  FROM korva_pcp.producao_terceiros_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                            CAST(:codigo_empresa AS integer), 1, CAST(:escopo_empresas AS integer)) x
 GROUP BY x.data_encerramento
 ORDER BY x.data_encerramento
