-- The company's fiscal-year closings dated in the period and not cancelled.
SELECT 'I350' AS reg, to_char(x.data_base, 'DDMMYYYY') AS dt_res, x.data_base
  FROM korva_fis.encerramento_exercicio x
  JOIN korva_fis.configuracao_exercicio ce ON ce.id_configuracao_exercicio = x.id_configuracao_exercicio
 WHERE ce.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND x.data_base BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
   AND x.data_cancelamento IS NULL
 ORDER BY x.data_base, x.id_encerramento_exercicio
