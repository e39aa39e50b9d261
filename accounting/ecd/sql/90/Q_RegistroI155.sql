-- The month's balances of the company's analytic accounts (level 1 or with a parent) over their
-- subtrees (korva_fis.subarvore) on the listed books (key 3: a branch's id_filial, 0 the head
-- office): the opening balance at the month's first day (the listed branches' and the head office's
-- movement before it), the month's debits and credits, the closing balance; all from the daily
-- totals (korva_fis.saldo_conta), where with EXTEMPORANEOS 1 the bookkeeping's extemporaneous
-- entries count on the period's end (INICIO_PERIODO to FIM_PERIODO), as the journal lists them.
-- Accounts with none of them are left out. One pass over the books for all accounts.
WITH totais AS NOT MATERIALIZED (
       SELECT s.codigo_conta_contabil, s.id_filial, s.data, s.total_debito, s.total_credito
         FROM korva_fis.saldo_conta s
       UNION ALL
       SELECT e.codigo_conta_contabil, e.id_filial, e.data, e.total_debito, e.total_credito
         FROM korva_fis.ecd_extemporaneos(CAST(:CODIGO_EMPRESA AS integer), CAST(:INICIO_PERIODO AS date),
                                          CAST(:FIM_PERIODO AS date), CAST(:ID_APURACAO_CONTABIL AS integer)) e
        WHERE CAST(:EXTEMPORANEOS AS integer) = 1),
     lista AS (SELECT DISTINCT k.numero FROM korva.clausula_in k WHERE k.chave = 3),
     livros AS (SELECT f.id_filial, false AS matriz
                  FROM korva_fis.filial f
                 WHERE f.id_filial IN (SELECT numero FROM lista)
                UNION ALL
                SELECT NULL, true WHERE EXISTS (SELECT 1 FROM lista WHERE numero = 0)),
     contas AS (SELECT a.codigo_conta_contabil, a.codigo_empresa, a.classificacao
                  FROM korva_fis.conta_contabil a
                  LEFT JOIN korva_fis.conta_contabil p ON p.codigo_conta_contabil = a.sequencial_pai
                 WHERE a.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
                   AND (CAST(:SO_ATIVAS AS integer) = 0 OR a.ativa = 1)
                   AND pkg_conta_contabil.possui_filhos(a.codigo_conta_contabil) = 0
                   AND (pkg_conta_contabil.nivel(a.classificacao) = 1 OR coalesce(btrim(p.classificacao), '') <> '')),
     sub AS (SELECT a.codigo_conta_contabil AS raiz, c.codigo_conta_contabil AS conta
               FROM contas a
               JOIN korva_fis.conta_contabil c
                 ON c.codigo_empresa = a.codigo_empresa AND korva_fis.subarvore(c.classificacao, a.classificacao) = 1
              WHERE CAST(:SO_ATIVAS AS integer) = 0 OR c.ativa = 1),
     antes AS (SELECT s.codigo_conta_contabil AS conta, coalesce(s.id_filial, 0) = 0 AS matriz,
                      sum(s.total_debito - s.total_credito) AS saldo
                 FROM totais s
                WHERE s.data < CAST(:DATA_INICIAL AS date)
                  AND ((coalesce(s.id_filial, 0) = 0 AND EXISTS (SELECT 1 FROM livros WHERE matriz))
                       OR s.id_filial IN (SELECT id_filial FROM livros WHERE NOT matriz))
                  AND s.codigo_conta_contabil IN (SELECT conta FROM sub)
                GROUP BY s.codigo_conta_contabil, coalesce(s.id_filial, 0) = 0),
     mov AS (SELECT s.codigo_conta_contabil AS conta, sum(s.total_debito) AS debitos, sum(s.total_credito) AS creditos
               FROM totais s
              WHERE s.data BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
                AND coalesce(s.id_filial, 0) IN (SELECT numero FROM lista)
                AND s.codigo_conta_contabil IN (SELECT conta FROM sub)
              GROUP BY s.codigo_conta_contabil),
     somas AS (SELECT y.raiz,
                      coalesce(sum(v.saldo) FILTER (WHERE v.matriz = false), 0) AS saldo_filiais,
                      coalesce(sum(v.saldo) FILTER (WHERE v.matriz), 0) AS saldo_matriz,
                      coalesce(sum(v.debitos), 0) AS debitos,
                      coalesce(sum(v.creditos), 0) AS creditos
                 FROM sub y
                 JOIN (SELECT conta, matriz, saldo, NULL::numeric AS debitos, NULL::numeric AS creditos FROM antes
                       UNION ALL
                       SELECT conta, NULL, NULL, debitos, creditos FROM mov) v ON v.conta = y.conta
                GROUP BY y.raiz)
SELECT 'I155' AS reg, btrim(a.classificacao) AS cod_cta, '' AS cod_ccus,
       abs(s.saldo_filiais + s.saldo_matriz) AS vl_sld_ini,
       CASE WHEN s.saldo_filiais + s.saldo_matriz < 0 THEN 'C' ELSE 'D' END AS ind_dc_ini,
       s.debitos AS vl_deb, s.creditos AS vl_cred,
       abs(s.saldo_filiais + s.saldo_matriz + s.debitos - s.creditos) AS vl_sld_fin,
       CASE WHEN s.saldo_filiais + s.saldo_matriz + s.debitos - s.creditos < 0 THEN 'C' ELSE 'D' END AS ind_dc_fin
  FROM contas a
  JOIN somas s ON s.raiz = a.codigo_conta_contabil
 WHERE (s.saldo_filiais <> 0 OR s.saldo_matriz <> 0 OR s.debitos <> 0 OR s.creditos <> 0)
   AND abs(s.saldo_filiais + s.saldo_matriz) + abs(s.debitos) + abs(s.creditos) > 0
 ORDER BY btrim(a.classificacao) COLLATE "C"
