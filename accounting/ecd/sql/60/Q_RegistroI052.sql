-- The agglutination code of an analytic account, from the first fiscal-year closing of the period
-- (not cancelled; by the fiscal year's start, then its end) for which the account is a result account
-- (group 4, active, level 1 or with a parent) named on a closing entry (origin 9) of the company dated
-- on the closing date, or an active balance-sheet account whose active subtree closes the fiscal year
-- with a balance on the listed books (key 3). The two sources are not grouped: the first row counts.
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
    WHERE a.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
      AND btrim(a.classificacao) = CAST(:CLASSIFICACAO AS varchar)
      AND pkg_conta_contabil.possui_filhos(a.codigo_conta_contabil) = 0
      AND a.grupo_contas = 4 AND a.ativa = 1
      AND (pkg_conta_contabil.nivel(a.classificacao) = 1 OR p.codigo_conta_contabil IS NOT NULL)
      AND EXISTS (SELECT 1
                    FROM korva_fis.item_lancamento_contabil i
                    JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
                   WHERE i.codigo_conta_contabil = a.codigo_conta_contabil
                     AND l.codigo_empresa = a.codigo_empresa
                     AND l.data_lancamento = e.data_encerramento
                     AND l.origem = 9)
   UNION ALL
   SELECT btrim(a.classificacao)
     FROM korva_fis.conta_contabil a
    CROSS JOIN LATERAL korva_fis.ecd_saldos_subarvore(a.codigo_empresa, a.classificacao, e.data_inicial,
                                                      e.data_final, 3, 1) s
    WHERE a.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
      AND btrim(a.classificacao) = CAST(:CLASSIFICACAO AS varchar)
      AND pkg_conta_contabil.possui_filhos(a.codigo_conta_contabil) = 0
      AND a.balanco_patrimonial = 1 AND a.ativa = 1
      AND s.saldo_filiais + s.saldo_matriz + s.debitos - s.creditos <> 0) g
 ORDER BY e.data_inicial, e.data_final, e.data_encerramento
