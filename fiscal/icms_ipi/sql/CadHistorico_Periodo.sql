-- The period (APURACAO_ICMS) a list's key belongs to: the key itself for ICMS and IPI, the period of the
-- state row for ICMS-ST and DIFAL/FCP.
SELECT CASE CAST(:tipo AS varchar)
         WHEN 'ST' THEN (SELECT s.id_apuracao_icms FROM korva_fis.apuracao_icms_st s
                          WHERE s.id_apuracao_icms_st = CAST(:id_apuracao AS integer))
         WHEN 'DIFAL' THEN (SELECT d.id_apuracao_icms FROM korva_fis.apuracao_difal d
                             WHERE d.id_apuracao_difal = CAST(:id_apuracao AS integer))
         ELSE CAST(:id_apuracao AS integer)
       END AS id_periodo
