SELECT COUNT(*) AS total
  FROM korva_fis.apuracao_icms
 WHERE id_apuracao_icms = :id_apuracao
   AND codigo_empresa = :codigo_empresa
   AND usuario_fechamento IS NOT NULL
   AND data_fechamento IS NOT NULL
