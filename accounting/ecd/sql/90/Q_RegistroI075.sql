-- The standard histories of the company's entries dated in the period or (with EXTEMPORANEOS 1)
-- extemporaneous in this bookkeeping, with an item on an account of the chart (an active one with
-- SO_ATIVAS 1) in a listed book (key 3).
SELECT *
  FROM (
  SELECT DISTINCT 'I075' AS reg,
         coalesce(h.codigo_historico, CAST(h.id_historico AS varchar)) AS cod_hist,
         h.descricao AS descr_hist
    FROM korva_fis.historico h
   WHERE EXISTS (SELECT 1
                   FROM korva_fis.lancamento_contabil l
                   JOIN korva_fis.item_lancamento_contabil i ON i.id_lancamento_contabil = l.id_lancamento_contabil
                   JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = i.codigo_conta_contabil
                  WHERE l.id_historico = h.id_historico
                    AND (CAST(:SO_ATIVAS AS integer) = 0 OR c.ativa = 1)
                    AND l.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
                    AND coalesce(l.id_filial, 0) IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 3)
                    AND (l.data_lancamento BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
                         OR CAST(:EXTEMPORANEOS AS integer) = 1
                            AND l.id_lancamento_contabil IN (
                              SELECT x.id_lancamento_contabil FROM korva_fis.lancamento_extemporaneo x
                               WHERE x.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer))))) t
 ORDER BY t.cod_hist COLLATE "C", t.descr_hist COLLATE "C"
