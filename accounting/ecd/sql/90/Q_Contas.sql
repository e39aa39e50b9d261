-- The accounts of the auxiliary ledger: those with a movement item in the period (an item of the
-- company's entries with a standard history, on a listed book, key 3), by classification.
SELECT c.codigo_conta_contabil, c.codigo_conta_contabil AS conta, c.classificacao
  FROM korva_fis.conta_contabil c
 WHERE (CAST(:SO_ATIVAS AS integer) = 0 OR c.ativa = 1)
   AND EXISTS (SELECT 1
                 FROM korva_fis.item_lancamento_contabil i
                 JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
                 JOIN korva_fis.historico h ON h.id_historico = l.id_historico
                WHERE i.codigo_conta_contabil = c.codigo_conta_contabil
                  AND l.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
                  AND l.data_lancamento BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
                  AND coalesce(l.id_filial, 0) IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 3))
 ORDER BY c.classificacao COLLATE "C", c.codigo_conta_contabil
