-- The company's fiscal-year configurations lying within the period: the accountant of the first.
SELECT contador_nome, contador_cpf
  FROM korva_fis.configuracao_exercicio
 WHERE codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND data_inicio BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
   AND data_final BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
 ORDER BY data_inicio, id_configuracao_exercicio
