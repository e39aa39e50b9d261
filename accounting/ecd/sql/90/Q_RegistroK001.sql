-- Block K's opener: 0 when the period lists a company of its consolidation, else 1.
SELECT 'K001' AS reg,
       CASE WHEN EXISTS (SELECT 1 FROM korva_fis.ecd_empresa_consolidada ec
                          WHERE ec.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer))
            THEN 0 ELSE 1 END AS ind_dad
  FROM dual
