-- The agglutination code of an analytic account, from the first fiscal-year closing of the period
-- (not cancelled; by the fiscal year's start, then its end) for which the account is a result account
-- (group 4, active, level 1 or with a parent) or has an opening or closing balance on the listed
-- books (key 3) over that fiscal year; with SO_ATIVAS 1 the latter only for an active account,
-- counting only the active accounts of its subtree.
WITH encerramentos AS (
  SELECT ce.data_inicio AS data_inicial, ce.data_final, x.data_base AS data_encerramento
    FROM korva_fis.encerramento_exercicio x
    JOIN korva_fis.configuracao_exercicio ce ON ce.id_configuracao_exercicio = x.id_configuracao_exercicio
   WHERE ce.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND x.data_base BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
     AND x.data_cancelamento IS NULL)
SELECT 'I052' AS reg, '' AS cod_ccus, g.cod_agl
  FROM encerramentos e
 CROSS JOIN LATERAL (
   SELECT btrim(a.classificacao) AS cod_agl
     FROM korva_fis.conta_contabil a
     LEFT JOIN korva_fis.conta_contabil p ON p.codigo_conta_contabil = a.sequencial_pai
    CROSS JOIN LATERAL korva_fis.ecd_saldos_subarvore(a.codigo_empresa, a.classificacao, e.data_inicial,
                                                      e.data_final, 3,
                                                      CAST(:SO_ATIVAS AS integer)) s
    WHERE a.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
      AND btrim(a.classificacao) = CAST(:CLASSIFICACAO AS varchar)
      AND pkg_conta_contabil.possui_filhos(a.codigo_conta_contabil) = 0
      AND ((a.grupo_contas = 4 AND a.ativa = 1
            AND (pkg_conta_contabil.nivel(a.classificacao) = 1 OR p.codigo_conta_contabil IS NOT NULL))
           OR (CAST(:SO_ATIVAS AS integer) = 0 OR a.ativa = 1) AND abs(s.saldo_filiais + s.saldo_matriz)
              + abs(s.saldo_filiais + s.saldo_matriz + s.debitos - s.creditos) <> 0)
    GROUP BY btrim(a.classificacao)) g
 ORDER BY e.data_inicial, e.data_final, e.data_encerramento
 LIMIT 1
