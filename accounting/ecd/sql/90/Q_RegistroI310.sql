-- The day's debits and credits of the company's analytic accounts (level 1 or with a parent) over
-- their subtrees on the listed books (key 3); an account is taken when it has an opening balance at
-- the period start or moved that day.
SELECT 'I310' AS reg, btrim(a.classificacao) AS cod_cta, '' AS cod_ccus, sum(d.debitos) AS val_debd,
       sum(d.creditos) AS val_cred
  FROM korva_fis.conta_contabil a
  LEFT JOIN korva_fis.conta_contabil p ON p.codigo_conta_contabil = a.sequencial_pai
 CROSS JOIN LATERAL korva_fis.ecd_saldos_subarvore(a.codigo_empresa, a.classificacao, CAST(:DATA_INICIAL AS date),
                                                   CAST(:DATA_INICIAL AS date) - 1, 3, CAST(:SO_ATIVAS AS integer)) s
 CROSS JOIN LATERAL korva_fis.ecd_saldos_subarvore(a.codigo_empresa, a.classificacao, CAST(:DT_BCTE AS date),
                                                   CAST(:DT_BCTE AS date), 3, CAST(:SO_ATIVAS AS integer)) d
 WHERE a.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND (CAST(:SO_ATIVAS AS integer) = 0 OR a.ativa = 1)
   AND CAST(:DT_BCTE AS date) BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
   AND pkg_conta_contabil.possui_filhos(a.codigo_conta_contabil) = 0
   AND (pkg_conta_contabil.nivel(a.classificacao) = 1 OR coalesce(btrim(p.classificacao), '') <> '')
   AND (s.saldo_filiais <> 0 OR s.saldo_matriz <> 0 OR d.debitos <> 0 OR d.creditos <> 0)
 GROUP BY btrim(a.classificacao)
 ORDER BY btrim(a.classificacao) COLLATE "C"
