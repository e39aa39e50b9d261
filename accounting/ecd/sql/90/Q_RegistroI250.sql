-- The items of the journal's entries on accounts of level 1 or with a parent, in the entries' order
-- and by item. COD_HIST_PAD is the history's code as I075 writes it (the line writer makes a "|" in
-- it a blank in both). HIST: the extemporaneous reason (a blank for an ordinary entry), then the document
-- when the history asks for it (ENVIA_DOCUMENTO 1). An entry without a standard history has its
-- items with an empty COD_HIST_PAD, or none at all with EXIGE_HISTORICO 1.
SELECT 'I250' AS reg, c.classificacao AS cod_cta, coalesce(o.codigo_objeto_custo, o.codigo) AS cod_ccus,
       coalesce(i.valor, 0) AS vl_dc, i.tipo AS ind_dc, '' AS num_arq,
       coalesce(h.codigo_historico, CAST(h.id_historico AS varchar)) AS cod_hist_pad,
       CASE WHEN CAST(:HIST_BRANCO AS integer) = 1 THEN ' '
            ELSE CASE WHEN x.id_lancamento_contabil IS NULL THEN ' ' ELSE coalesce(x.motivo, '') END
                 || CASE WHEN h.envia_num_lanc_ecd = 1 AND CAST(:ENVIA_DOCUMENTO AS integer) = 1
                         THEN coalesce(l.documento, '') ELSE '' END END AS hist,
       '' AS cod_part, d.chave
  FROM korva_fis.ecd_diario(CAST(:CODIGO_EMPRESA AS integer), CAST(:DATA_INICIAL AS date), CAST(:DATA_FINAL AS date),
                            CAST(:ID_APURACAO_CONTABIL AS integer), CAST(:SO_ATIVAS AS integer),
                            CAST(:EXTEMPORANEOS AS integer), CAST(:ACEITA_ZERO AS integer)) d
  JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = d.id_lancamento_contabil
  JOIN korva_fis.item_lancamento_contabil i ON i.id_lancamento_contabil = d.id_lancamento_contabil
  JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = i.codigo_conta_contabil
  LEFT JOIN korva_fis.conta_contabil p ON p.codigo_conta_contabil = c.sequencial_pai
  LEFT JOIN korva_ger.objeto_custo o ON o.id_objeto_custo = i.id_objeto_custo
  LEFT JOIN korva_fis.historico h ON h.id_historico = l.id_historico
  LEFT JOIN korva_fis.lancamento_extemporaneo x ON x.id_lancamento_contabil = l.id_lancamento_contabil
 WHERE (CAST(:SO_ATIVAS AS integer) = 0 OR c.ativa = 1)
   AND (pkg_conta_contabil.nivel(c.classificacao) = 1 OR coalesce(btrim(p.classificacao), '') <> '')
   AND (CAST(:EXIGE_HISTORICO AS integer) = 0 OR h.id_historico IS NOT NULL)
 ORDER BY d.chave COLLATE "C", i.id_item_lancamento
