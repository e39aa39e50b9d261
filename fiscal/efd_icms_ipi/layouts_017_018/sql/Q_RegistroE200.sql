-- Register E200: one line per ICMS-ST ledger row of the period (one per state), in the order of their
-- ids, which E210 and E250 follow.
SELECT 'E200' AS reg,
       s.uf,
       to_char(a.data_inicial, 'DDMMYYYY') AS dt_ini,
       to_char(a.data_final, 'DDMMYYYY') AS dt_fin,
       s.id_apuracao_icms_st
  FROM korva_fis.apuracao_icms_st s
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = s.id_apuracao_icms
 WHERE s.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
 ORDER BY s.id_apuracao_icms_st
