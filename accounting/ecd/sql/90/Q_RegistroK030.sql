-- The period of a consolidated bookkeeping.
SELECT 'K030' AS reg, to_char(a.data_inicial, 'DDMMYYYY') AS dt_ini, to_char(a.data_final, 'DDMMYYYY') AS dt_fim
  FROM korva_fis.apuracao_contabil a
 WHERE a.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
   AND a.escrituracao_consolidada = 1
