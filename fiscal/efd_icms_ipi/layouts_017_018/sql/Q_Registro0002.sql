-- Register 0002: the classification of an industrial establishment, for periods whose preponderant
-- activity is industrial (atividade_preponderante empty or 0); "00" when not set.
SELECT '0002' AS reg,
       lpad(coalesce(nullif(btrim(a.efd_clas_estab_ind), ''), '00'), 2, '0') AS clas_estab_ind
  FROM korva_fis.apuracao_icms a
 WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
   AND coalesce(a.atividade_preponderante, 0) = 0
