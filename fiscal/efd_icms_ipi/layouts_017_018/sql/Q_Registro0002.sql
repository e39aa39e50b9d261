-- Register 0002: the classification of an industrial establishment, for periods whose preponderant
-- activity is industrial (atividade_preponderante 0, and empty too with vazia_industrial 1); "00"
-- when not set.
SELECT '0002' AS reg,
       lpad(coalesce(nullif(btrim(a.efd_clas_estab_ind), ''), '00'), 2, '0') AS clas_estab_ind
  FROM korva_fis.apuracao_icms a
 WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
   AND coalesce(a.atividade_preponderante, CASE WHEN CAST(:vazia_industrial AS integer) = 1 THEN 0 END) = 0
