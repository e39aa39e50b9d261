-- Block M has data when the apuração has a Parte B account or a LALUR or LACS line with a value;
-- SO_PARTE_B 1 looks at the Parte B accounts only.
SELECT 'M001' AS reg,
       CASE WHEN EXISTS (SELECT 1 FROM korva_fis.apuracao_lalur_contas_parteb b WHERE b.id_apuracao_contabil = ac.id_apuracao_contabil)
              OR (CAST(:SO_PARTE_B AS integer) = 0
                  AND (EXISTS (SELECT 1 FROM korva_fis.apuracao_lalur l
                                WHERE l.id_apuracao_contabil = ac.id_apuracao_contabil AND coalesce(l.valor, 0) <> 0)
                       OR EXISTS (SELECT 1 FROM korva_fis.apuracao_lacs l
                                   WHERE l.id_apuracao_contabil = ac.id_apuracao_contabil AND coalesce(l.valor, 0) <> 0)))
            THEN 0 ELSE 1 END AS ind_dad
  FROM korva_fis.apuracao_contabil ac
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
