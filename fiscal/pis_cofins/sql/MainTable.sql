SELECT CAST(NULL AS integer) AS id_apuracao_pis_cofins,
       CAST(NULL AS integer) AS codigo_empresa,
       CAST(NULL AS date) AS data_inicial,
       CAST(NULL AS date) AS data_final,
       CAST(NULL AS timestamp(0)) AS data_fechamento
  FROM dual
 WHERE 1 = 0
