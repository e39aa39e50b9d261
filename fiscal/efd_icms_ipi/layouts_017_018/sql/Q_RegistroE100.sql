-- Register E100: the period of the own ICMS apuração; its id is the key of E110.
SELECT 'E100' AS reg,
       to_char(CAST(:data_inicial AS date), 'DDMMYYYY') AS dt_ini,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS dt_fin,
       CAST(:id_apuracao_icms AS integer) AS id_apuracao_icms
  FROM dual
