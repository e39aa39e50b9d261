-- The result accounts (group 4, analytic, level 1 or with a parent) that the company's closing
-- entries of the date move, with their balance before those entries: the opening balance at the date
-- over the subtree on the listed books (key 3), plus the account's own movement that day in the
-- company's other entries, of any book. With EXTEMPORANEOS 1 the bookkeeping's extemporaneous entries
-- count on the period's end (INICIO_PERIODO to FIM_PERIODO), as the journal lists them.
SELECT 'I355' AS reg, btrim(a.classificacao) AS cod_cta, '' AS cod_ccus, abs(b.saldo) AS vl_cta,
       CASE WHEN b.saldo < 0 THEN 'C' ELSE 'D' END AS ind_dc
  FROM korva_fis.conta_contabil a
  LEFT JOIN korva_fis.conta_contabil p ON p.codigo_conta_contabil = a.sequencial_pai
 CROSS JOIN LATERAL korva_fis.ecd_saldos_subarvore(a.codigo_empresa, a.classificacao, CAST(:DATA_ENCERRAMENTO AS date),
                                                   CAST(:DATA_ENCERRAMENTO AS date) - 1, 3,
                                                   CAST(:SO_ATIVAS AS integer)) s
 CROSS JOIN LATERAL (
   SELECT s.saldo_filiais + s.saldo_matriz
          + coalesce((SELECT sum(CASE WHEN i.tipo = 'D' THEN coalesce(i.valor, 0) ELSE -coalesce(i.valor, 0) END)
                        FROM korva_fis.item_lancamento_contabil i
                        JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
                       WHERE i.codigo_conta_contabil = a.codigo_conta_contabil
                         AND l.codigo_empresa = a.codigo_empresa
                         AND l.data_lancamento = CAST(:DATA_ENCERRAMENTO AS date)
                         AND l.origem <> 9), 0)
          + CASE WHEN CAST(:EXTEMPORANEOS AS integer) = 1
                 THEN korva_fis.ecd_extemporaneos_subarvore(a.codigo_empresa, a.classificacao, CAST(:DATA_ENCERRAMENTO AS date),
                                                            CAST(:SO_ATIVAS AS integer), CAST(:ID_APURACAO_CONTABIL AS integer),
                                                            CAST(:INICIO_PERIODO AS date), CAST(:FIM_PERIODO AS date))
                      + coalesce((SELECT sum(e.total_debito - e.total_credito)
                                    FROM korva_fis.ecd_extemporaneos(a.codigo_empresa, CAST(:INICIO_PERIODO AS date),
                                                                     CAST(:FIM_PERIODO AS date),
                                                                     CAST(:ID_APURACAO_CONTABIL AS integer)) e
                                   WHERE e.codigo_conta_contabil = a.codigo_conta_contabil
                                     AND e.data = CAST(:DATA_ENCERRAMENTO AS date)), 0)
                 ELSE 0 END AS saldo) b
 WHERE a.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND a.grupo_contas = 4
   AND (CAST(:SO_ATIVAS AS integer) = 0 OR a.ativa = 1)
   AND pkg_conta_contabil.possui_filhos(a.codigo_conta_contabil) = 0
   AND (pkg_conta_contabil.nivel(a.classificacao) = 1 OR coalesce(btrim(p.classificacao), '') <> '')
   AND EXISTS (SELECT 1
                 FROM korva_fis.item_lancamento_contabil i
                 JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
                WHERE i.codigo_conta_contabil = a.codigo_conta_contabil
                  AND l.codigo_empresa = a.codigo_empresa
                  AND l.data_lancamento = CAST(:DATA_ENCERRAMENTO AS date)
                  AND l.origem = 9)
 ORDER BY btrim(a.classificacao) COLLATE "C"
