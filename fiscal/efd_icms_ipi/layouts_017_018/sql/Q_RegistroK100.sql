-- Register K100: the period of the block.
SELECT 'K100' AS reg,
       to_char(CAST(:data_inicial AS date), 'DDMMYYYY') AS dt_ini,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS dt_fin
  FROM dual
