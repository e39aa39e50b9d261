-- The balance sheet of one fiscal year: the active balance-sheet accounts of any group whose
-- closing balance over their active subtree on the listed books (key 3) is not zero.
SELECT reg, cod_agl, nivel_agl, ind_grp_bal, descr_cod_agl,
       abs(final) AS vl_cta, CASE WHEN final < 0 THEN 'C' ELSE 'D' END AS ind_dc_bal,
       abs(inicial) AS vl_cta_ini, CASE WHEN inicial < 0 THEN 'C' ELSE 'D' END AS ind_dc_bal_ini,
       ' ' AS nota_exp_ref
  FROM (SELECT 'J100' AS reg,
               btrim(c.classificacao) AS cod_agl,
               btrim(CAST(pkg_conta_contabil.nivel(c.classificacao) AS varchar)) AS nivel_agl,
               CASE WHEN left(btrim(c.classificacao), 1) = '1' THEN '1' ELSE '2' END AS ind_grp_bal,
               btrim(c.descricao) AS descr_cod_agl,
               s.saldo_filiais + s.saldo_matriz AS inicial,
               s.saldo_filiais + s.saldo_matriz + s.debitos - s.creditos AS final
          FROM korva_fis.conta_contabil c
         CROSS JOIN LATERAL korva_fis.ecd_saldos_subarvore(c.codigo_empresa, c.classificacao, CAST(:DATA_INICIAL AS date),
                                                           CAST(:DATA_FINAL AS date), 3, 1) s
         WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
           AND c.balanco_patrimonial = 1
           AND c.ativa = 1) j
 WHERE final <> 0
 ORDER BY cod_agl COLLATE "C"
