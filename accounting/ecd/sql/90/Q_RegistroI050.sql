-- The chart: the company's accounts (active ones only with SO_ATIVAS 1) whose subtree has a balance
-- or movement on the listed books (key 3) in the period, or that are the contra-account of a value
-- eliminated in this bookkeeping; those mapped for consolidation to an account classified as one of a
-- consolidated company with a balance or movement on key 4; the active accounts that keys 5 and 6
-- name; with EXTEMPORANEOS 1, the accounts of the bookkeeping's extemporaneous entries. An account
-- below level 1 without a parent is left out.
-- ID_PLANO_CONTAS_REFERENCIAL (not written) is what I051 looks up.
WITH contas AS (
  SELECT a.codigo_conta_contabil
    FROM korva_fis.conta_contabil a
   WHERE a.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND (korva_fis.ecd_tem_saldo(a.codigo_empresa, a.classificacao, CAST(:DATA_INICIAL AS date),
                                  CAST(:DATA_FINAL AS date), 3)
          OR EXISTS (SELECT 1 FROM korva_fis.ecd_valor_eliminado v
                      WHERE v.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
                        AND v.contra_partida = a.codigo_conta_contabil))
  UNION
  SELECT m.codigo_conta_contabil
    FROM korva_fis.ecd_conta_consolidada m
    JOIN korva_fis.conta_contabil k ON k.codigo_conta_contabil = m.conta_consolidada
   WHERE m.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
     AND EXISTS (SELECT 1
                   FROM korva_fis.ecd_empresa_consolidada ec
                   JOIN korva_fis.conta_contabil o ON o.codigo_empresa = ec.codigo_empresa
                  WHERE ec.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
                    AND ec.codigo_empresa <> CAST(:CODIGO_EMPRESA AS integer)
                    AND btrim(o.classificacao) = k.classificacao
                    AND korva_fis.ecd_tem_saldo(o.codigo_empresa, o.classificacao, CAST(:DATA_INICIAL AS date),
                                                CAST(:DATA_FINAL AS date), 4))
  UNION
  SELECT c.codigo_conta_contabil
    FROM korva_fis.conta_contabil c
   WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND c.ativa = 1
     AND c.classificacao IN (SELECT k.caracter FROM korva.clausula_in k WHERE k.chave IN (5, 6))
  UNION
  SELECT i.codigo_conta_contabil
    FROM korva_fis.item_lancamento_contabil i
    JOIN korva_fis.lancamento_extemporaneo x ON x.id_lancamento_contabil = i.id_lancamento_contabil
   WHERE x.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
     AND CAST(:EXTEMPORANEOS AS integer) = 1)
SELECT 'I050' AS reg,
       to_char(CASE WHEN c.data_criacao IS NULL OR c.data_criacao > CAST(:DATA_FINAL AS date)
                    THEN CAST(:DATA_INICIAL AS date) ELSE c.data_criacao END, 'DDMMYYYY') AS dt_alt,
       btrim(to_char(c.grupo_contas, '00')) AS cod_nat,
       CASE WHEN pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0 THEN 'A' ELSE 'S' END AS ind_cta,
       btrim(CAST(pkg_conta_contabil.nivel(c.classificacao) AS varchar)) AS nivel,
       btrim(c.classificacao) AS cod_cta,
       btrim(p.classificacao) AS cod_cta_sup,
       btrim(c.descricao) AS cta,
       pkg_conta_contabil.plano_contabil_referencial(c.codigo_conta_contabil, CAST(:DATA_INICIAL AS date))
         AS id_plano_contas_referencial
  FROM contas t
  JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = t.codigo_conta_contabil
  LEFT JOIN korva_fis.conta_contabil p ON p.codigo_conta_contabil = c.sequencial_pai
 WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND (pkg_conta_contabil.nivel(c.classificacao) = 1 OR coalesce(btrim(p.classificacao), '') <> '')
   AND (CAST(:SO_ATIVAS AS integer) = 0 OR c.ativa = 1)
 ORDER BY btrim(c.classificacao) COLLATE "C"
