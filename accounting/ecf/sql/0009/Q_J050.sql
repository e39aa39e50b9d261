-- The chart of accounts: the company's active accounts whose subtree has activity in the period on the
-- listed books (key 3), under the level rule and the tax-form gate.
SELECT 'J050' AS reg,
       to_char(CASE WHEN c.data_criacao IS NULL OR c.data_criacao > CAST(:DATA_FINAL AS date)
                    THEN CAST(:DATA_INICIAL AS date) ELSE c.data_criacao END, 'DDMMYYYY') AS dt_alt,
       to_char(c.grupo_contas, 'FM00') AS cod_nat,
       CASE WHEN pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0 THEN 'A' ELSE 'S' END AS ind_cta,
       pkg_conta_contabil.nivel(c.classificacao) AS nivel,
       btrim(c.classificacao) AS cod_cta,
       btrim(p.classificacao) AS cod_cta_sup,
       btrim(c.descricao) AS cta,
       '#FIM#' AS delimitador_fim,
       pkg_conta_contabil.plano_contabil_referencial(c.codigo_conta_contabil, CAST(:DATA_INICIAL AS date)) AS id_plano_contas_referencial
  FROM korva_fis.conta_contabil c
  LEFT JOIN korva_fis.conta_contabil p ON p.codigo_conta_contabil = c.sequencial_pai
 WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND c.ativa = 1
   AND korva_fis.ecd_tem_saldo(c.codigo_empresa, c.classificacao, CAST(:DATA_INICIAL AS date), CAST(:DATA_FINAL AS date), 3, 0)
   AND pkg_conta_contabil.nivel(c.classificacao) IS NOT NULL
   AND (pkg_conta_contabil.nivel(c.classificacao) = 1 OR p.classificacao IS NOT NULL)
   AND korva_fis.ecf_gate_tributacao(CAST(:ECF_FORMA_TRIBUTACAO AS numeric), CAST(:ECF_TIP_ESC_PRE AS varchar))
 ORDER BY c.classificacao COLLATE "C"
