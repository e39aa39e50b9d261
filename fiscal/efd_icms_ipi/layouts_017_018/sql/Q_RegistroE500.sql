-- Register E500: the monthly IPI apuração of the period.
SELECT 'E500' AS reg,
       '0' AS ind_apur,
       to_char(CAST(:data_inicial AS date), 'DDMMYYYY') AS dt_ini,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS dt_fin,
       CAST(:id_apuracao_icms AS integer) AS id_apuracao_icms
  FROM dual
