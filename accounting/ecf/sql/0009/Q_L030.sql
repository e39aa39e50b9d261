-- The periods of block L: quarters under the actual profit when quarterly (or annual with tax form 2),
-- "A00" for an annual form, the months besides when the annual form takes reduction balances
-- (FORMA_PERIODOS '4' and '3': the quarters and months of layouts "0004" and "0001" to "0003").
SELECT DISTINCT 'L030' AS reg, to_char(p.dt_ini, 'DDMMYYYY') AS dt_ini, to_char(p.dt_fim, 'DDMMYYYY') AS dt_fin,
       p.per_apur, '#FIM#' AS delimitador_fim,
       p.dt_ini AS data_inicial, p.dt_fim AS data_final, ac.id_apuracao_contabil
  FROM korva_fis.apuracao_contabil ac
 CROSS JOIN LATERAL (SELECT 'T' AS tipo
                      WHERE CAST(:ECF_FORMA_TRIB_PER AS varchar) = 'R'
                        AND (CAST(:ECF_FORMA_APURACAO AS varchar) = 'T'
                             OR (CAST(:ECF_FORMA_APURACAO AS varchar) = 'A' AND CAST(:ECF_FORMA_TRIBUTACAO AS numeric) = 2))
                     UNION ALL
                     SELECT 'A' WHERE CAST(:ECF_FORMA_APURACAO AS varchar) = 'A' AND CAST(:ECF_FORMA_TRIBUTACAO AS numeric) <> 2
                     UNION ALL
                     SELECT 'M' WHERE CAST(:ECF_FORMA_APURACAO AS varchar) = 'A' AND CAST(:ECF_MES_BAL_RED AS varchar) = 'B'
                                  AND CAST(:ECF_FORMA_TRIBUTACAO AS numeric) <> 2) t
 CROSS JOIN LATERAL korva_fis.ecf_periodos(ac.data_inicial, ac.data_final,
         t.tipo || CASE WHEN t.tipo <> 'A' AND CAST(:FORMA_PERIODOS AS varchar) IN ('3', '4')
                             THEN CAST(:FORMA_PERIODOS AS varchar) ELSE '' END) p
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
 ORDER BY p.per_apur
