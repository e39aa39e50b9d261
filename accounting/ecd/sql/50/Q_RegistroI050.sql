-- The chart: the company's active accounts whose subtree has a balance or movement on the listed
-- books (key 3) in the period, by classification. An account below level 1 without a parent is left
-- out. ID_PLANO_CONTAS_REFERENCIAL (not written) is what I051 looks up: with REFERENCIAL_PROPRIO 1
-- the account's own referential entry.
SELECT 'I050' AS reg,
       to_char(CASE WHEN c.data_criacao IS NULL OR c.data_criacao > CAST(:DATA_FINAL AS date)
                    THEN CAST(:DATA_INICIAL AS date) ELSE c.data_criacao END, 'DDMMYYYY') AS dt_alt,
       btrim(to_char(c.grupo_contas, '00')) AS cod_nat,
       CASE WHEN pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0 THEN 'A' ELSE 'S' END AS ind_cta,
       btrim(CAST(pkg_conta_contabil.nivel(c.classificacao) AS varchar)) AS nivel,
       btrim(c.classificacao) AS cod_cta,
       btrim(p.classificacao) AS cod_cta_sup,
       btrim(c.descricao) AS cta,
       CASE WHEN CAST(:REFERENCIAL_PROPRIO AS integer) = 1 THEN c.id_plano_contas_referencial
            ELSE pkg_conta_contabil.plano_contabil_referencial(c.codigo_conta_contabil, CAST(:DATA_INICIAL AS date))
       END AS id_plano_contas_referencial
  FROM korva_fis.conta_contabil c
  LEFT JOIN korva_fis.conta_contabil p ON p.codigo_conta_contabil = c.sequencial_pai
 WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND c.ativa = 1
   AND korva_fis.ecd_tem_saldo(c.codigo_empresa, c.classificacao, CAST(:DATA_INICIAL AS date),
                               CAST(:DATA_FINAL AS date), 3)
   AND (pkg_conta_contabil.nivel(c.classificacao) = 1 OR coalesce(btrim(p.classificacao), '') <> '')
 ORDER BY c.classificacao COLLATE "C"
