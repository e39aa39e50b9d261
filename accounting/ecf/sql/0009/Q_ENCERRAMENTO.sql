-- The company's year-end closings dated within the period, not cancelled, by exercise.
SELECT ce.data_inicio, ce.data_final, ee.data_base
  FROM korva_fis.encerramento_exercicio ee
  JOIN korva_fis.configuracao_exercicio ce ON ce.id_configuracao_exercicio = ee.id_configuracao_exercicio
 WHERE ce.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND ee.data_base BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
   AND ee.data_cancelamento IS NULL
 ORDER BY ce.data_inicio, ce.data_final
