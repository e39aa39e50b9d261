-- The standard histories of the company's entries dated in the period with an item on an active
-- account in a listed book (key 3), grouped by code and description.
SELECT *
  FROM (
  SELECT 'I075' AS reg,
         coalesce(h.codigo_historico, CAST(h.id_historico AS varchar)) AS cod_hist,
         h.descricao AS descr_hist
    FROM korva_fis.historico h
    JOIN korva_fis.lancamento_contabil l ON l.id_historico = h.id_historico
    JOIN korva_fis.item_lancamento_contabil i ON i.id_lancamento_contabil = l.id_lancamento_contabil
    JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = i.codigo_conta_contabil
   WHERE l.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND c.ativa = 1
     AND coalesce(l.id_filial, 0) IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 3)
     AND l.data_lancamento BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
   GROUP BY coalesce(h.codigo_historico, CAST(h.id_historico AS varchar)), h.descricao) t
 ORDER BY t.cod_hist COLLATE "C", t.descr_hist COLLATE "C"
