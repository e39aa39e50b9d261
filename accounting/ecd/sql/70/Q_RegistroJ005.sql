-- The closings of the fiscal years in the period, not cancelled; by the dates.
SELECT 'J005' AS reg,
       to_char(ce.data_inicio, 'DDMMYYYY') AS dt_ini,
       to_char(ce.data_final, 'DDMMYYYY') AS dt_fin,
       '1' AS id_dem,
       ' ' AS cab_dem,
       ce.data_inicio AS data_inicial,
       ce.data_final,
       x.data_base AS data_encerramento
  FROM korva_fis.encerramento_exercicio x
  JOIN korva_fis.configuracao_exercicio ce ON ce.id_configuracao_exercicio = x.id_configuracao_exercicio
 WHERE ce.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND x.data_cancelamento IS NULL
   AND x.data_base BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
 ORDER BY x.data_base, ce.data_inicio, ce.data_final
