-- The periods of block M: the four quarters, or "A00" and the twelve months, under the tax-form gate.
SELECT DISTINCT 'M030' AS reg, to_char(p.dt_ini, 'DDMMYYYY') AS dt_ini, to_char(p.dt_fim, 'DDMMYYYY') AS dt_fin,
       p.per_apur, to_char(p.dt_ini, 'DD/MM/YYYY') AS data_inicial, to_char(p.dt_fim, 'DD/MM/YYYY') AS data_final
  FROM korva_fis.apuracao_contabil ac
 CROSS JOIN LATERAL korva_fis.ecf_periodos(ac.data_inicial, ac.data_final,
         CASE WHEN CAST(:ECF_FORMA_APURACAO AS varchar) = 'T'
                OR (CAST(:ECF_FORMA_APURACAO AS varchar) = 'A' AND CAST(:ECF_FORMA_TRIBUTACAO AS numeric) = 2) THEN 'TT'
              WHEN CAST(:ECF_FORMA_APURACAO AS varchar) = 'A' THEN 'MM' END) p
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
   AND korva_fis.ecf_gate_tributacao(CAST(:ECF_FORMA_TRIBUTACAO AS numeric), CAST(:ECF_TIP_ESC_PRE AS varchar))
 ORDER BY p.per_apur
