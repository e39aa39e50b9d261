-- The bookkeeping's extemporaneous entries in the income-statement balances of one fiscal year: per
-- income-statement account (group 4) of the company, the change they make to its subtree's movement
-- in the year (key 20) and, with ANO_ANTERIOR 1, in the year before (key 21), when they count on the
-- period's end as the journal lists them (EXTEMPORANEOS 1); dated with the closing date, beside the
-- database's rows of the same account, with which they add up.
INSERT INTO korva.clausula_in (chave, caracter, data, numero)
SELECT t.chave, t.classificacao, CAST(:p_data_final AS date), t.numero
  FROM (SELECT 20 + a.ano AS chave, r.classificacao,
               korva_fis.ecd_extemporaneos_subarvore(r.codigo_empresa, r.classificacao,
                                                     (CAST(:p_data_final AS date) - make_interval(years => a.ano))::date + 1, 0,
                                                     CAST(:ID_APURACAO_CONTABIL AS integer), CAST(:INICIO_PERIODO AS date),
                                                     CAST(:FIM_PERIODO AS date))
               - korva_fis.ecd_extemporaneos_subarvore(r.codigo_empresa, r.classificacao,
                                                       (CAST(:p_data_inicial AS date) - make_interval(years => a.ano))::date, 0,
                                                       CAST(:ID_APURACAO_CONTABIL AS integer), CAST(:INICIO_PERIODO AS date),
                                                       CAST(:FIM_PERIODO AS date)) AS numero
          FROM korva_fis.conta_contabil r
         CROSS JOIN (VALUES (0), (1)) a(ano)
         WHERE r.codigo_empresa = CAST(:p_codigo_empresa AS integer)
           AND r.grupo_contas = 4
           AND a.ano <= CAST(:ANO_ANTERIOR AS integer)
           AND CAST(:EXTEMPORANEOS AS integer) = 1) t
 WHERE t.numero <> 0
