-- The balance sheet of one fiscal year: the accounts of groups 1 to 3 (every group with TODOS_GRUPOS
-- 1; active ones only with SO_ATIVAS 1) with their subtree's opening and closing balances on the
-- listed books (key 3), where with EXTEMPORANEOS 1 the bookkeeping's extemporaneous entries count on
-- the period's end (INICIO_PERIODO to FIM_PERIODO), as the journal lists them; a detail account only
-- when a balance is not zero.
SELECT reg, cod_agl, ind_cod_agl, nivel_agl, cod_agl_sup, ind_grp_bal, descr_cod_agl,
       abs(inicial) AS vl_cta_ini, CASE WHEN inicial < 0 THEN 'C' ELSE 'D' END AS ind_dc_bal_ini,
       abs(final) AS vl_cta, CASE WHEN final < 0 THEN 'C' ELSE 'D' END AS ind_dc_bal,
       ' ' AS nota_exp_ref
  FROM (SELECT 'J100' AS reg,
               btrim(c.classificacao) AS cod_agl,
               CASE WHEN pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) <> 0 THEN 'T' ELSE 'D' END AS ind_cod_agl,
               btrim(CAST(pkg_conta_contabil.nivel(c.classificacao) AS varchar)) AS nivel_agl,
               CASE WHEN position('.' IN btrim(c.classificacao)) > 0
                    THEN regexp_replace(btrim(c.classificacao), '\.[^.]*$', '') ELSE '' END AS cod_agl_sup,
               CASE WHEN left(btrim(c.classificacao), 1) = '1' THEN 'A' ELSE 'P' END AS ind_grp_bal,
               btrim(c.descricao) AS descr_cod_agl,
               s.saldo_filiais + s.saldo_matriz + x.antes AS inicial,
               s.saldo_filiais + s.saldo_matriz + s.debitos - s.creditos + x.ate_o_fim AS final
          FROM korva_fis.conta_contabil c
         CROSS JOIN LATERAL korva_fis.ecd_saldos_subarvore(c.codigo_empresa, c.classificacao, CAST(:DATA_INICIAL AS date),
                                                           CAST(:DATA_FINAL AS date), 3, CAST(:SO_ATIVAS AS integer)) s
         CROSS JOIN LATERAL (
           SELECT CASE WHEN CAST(:EXTEMPORANEOS AS integer) = 1
                       THEN korva_fis.ecd_extemporaneos_subarvore(c.codigo_empresa, c.classificacao, CAST(:DATA_INICIAL AS date),
                                                                  CAST(:SO_ATIVAS AS integer), CAST(:ID_APURACAO_CONTABIL AS integer),
                                                                  CAST(:INICIO_PERIODO AS date), CAST(:FIM_PERIODO AS date))
                       ELSE 0 END AS antes,
                  CASE WHEN CAST(:EXTEMPORANEOS AS integer) = 1
                       THEN korva_fis.ecd_extemporaneos_subarvore(c.codigo_empresa, c.classificacao, CAST(:DATA_FINAL AS date) + 1,
                                                                  CAST(:SO_ATIVAS AS integer), CAST(:ID_APURACAO_CONTABIL AS integer),
                                                                  CAST(:INICIO_PERIODO AS date), CAST(:FIM_PERIODO AS date))
                       ELSE 0 END AS ate_o_fim) x
         WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
           AND (CAST(:TODOS_GRUPOS AS integer) = 1 OR c.grupo_contas IN (1, 2, 3))
           AND (CAST(:SO_ATIVAS AS integer) = 0 OR c.ativa = 1)) j
 WHERE ind_cod_agl = 'T' OR abs(inicial) + abs(final) <> 0
 ORDER BY cod_agl COLLATE "C"
