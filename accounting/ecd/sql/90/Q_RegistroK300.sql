-- The consolidated balances of the company's analytic accounts of groups 1 to 4 (active ones only
-- with SO_ATIVAS 1), per account and nature of elimination: the account's own balance at the end on
-- key 3 and those of the accounts mapped onto it on key 4, once per elimination row of the nature
-- (once without one), less (nature "D") or plus the eliminated values. Kept when the consolidated
-- balance is not zero, or for the contra-account of an eliminated value.
WITH base AS (
  SELECT c.codigo_conta_contabil, c.classificacao
    FROM korva_fis.conta_contabil c
   WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND c.grupo_contas IN (1, 2, 3, 4)
     AND (CAST(:SO_ATIVAS AS integer) = 0 OR c.ativa = 1)
     AND pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0),
eliminacoes AS (
  SELECT v.codigo_conta_contabil, v.valor, coalesce(v.tipo, 'D') AS tipo
    FROM korva_fis.ecd_valor_eliminado v
   WHERE v.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)),
linhas AS (
  SELECT b.codigo_conta_contabil, b.classificacao,
         korva_fis.ecd_saldo_atual_chave(b.codigo_conta_contabil, CAST(:DATA_FINAL AS date), 3) AS saldo,
         coalesce(v.valor, 0) AS valor, coalesce(v.tipo, 'D') AS tipo
    FROM base b
    LEFT JOIN eliminacoes v ON v.codigo_conta_contabil = b.codigo_conta_contabil
  UNION ALL
  SELECT b.codigo_conta_contabil, b.classificacao,
         korva_fis.ecd_saldo_atual_chave(m.conta_consolidada, CAST(:DATA_FINAL AS date), 4),
         0, coalesce(v.tipo, 'D')
    FROM base b
    JOIN korva_fis.ecd_conta_consolidada m
      ON m.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
     AND m.codigo_conta_contabil = b.codigo_conta_contabil
    LEFT JOIN eliminacoes v ON v.codigo_conta_contabil = b.codigo_conta_contabil),
grupos AS (
  SELECT codigo_conta_contabil, classificacao, tipo, sum(saldo) AS ag, sum(valor) AS el,
         CASE WHEN tipo = 'D' THEN sum(saldo) - sum(valor) ELSE sum(saldo) + sum(valor) END AS cs
    FROM linhas
   GROUP BY codigo_conta_contabil, classificacao, tipo)
SELECT 'K300' AS reg,
       btrim(g.classificacao) AS cod_cta,
       replace(to_char(round(abs(g.ag), 2), 'FM9999999999999999990.00'), '.', ',') AS val_ag,
       CASE WHEN g.ag < 0 THEN 'C' ELSE 'D' END AS ind_val_ag,
       replace(to_char(round(g.el, 2), 'FM9999999999999999990.00'), '.', ',') AS val_el,
       g.tipo AS ind_val_el,
       replace(to_char(round(abs(g.cs), 2), 'FM9999999999999999990.00'), '.', ',') AS val_cs,
       CASE WHEN g.cs < 0 THEN 'C' ELSE 'D' END AS ind_val_cs,
       g.codigo_conta_contabil,
       round(abs(g.cs), 2) AS saldo
  FROM grupos g
 WHERE round(abs(g.cs), 2) <> 0
    OR EXISTS (SELECT 1 FROM korva_fis.ecd_valor_eliminado v
                WHERE v.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
                  AND v.contra_partida = g.codigo_conta_contabil)
 ORDER BY btrim(g.classificacao) COLLATE "C", g.tipo DESC
