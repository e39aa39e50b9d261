-- The journal's entries (korva_fis.ecd_diario) in the journal's order; CHAVE leads their items.
SELECT 'I200' AS reg, d.id_lancamento_contabil AS num_lcto, d.dt_lcto, d.vl_lcto, d.ind_lcto, d.dt_lcto_ext,
       d.chave, d.id_lancamento_contabil, d.data, d.documento
  FROM korva_fis.ecd_diario(CAST(:CODIGO_EMPRESA AS integer), CAST(:DATA_INICIAL AS date), CAST(:DATA_FINAL AS date),
                            CAST(:ID_APURACAO_CONTABIL AS integer), CAST(:SO_ATIVAS AS integer),
                            CAST(:EXTEMPORANEOS AS integer), CAST(:ACEITA_ZERO AS integer)) d
 ORDER BY d.chave COLLATE "C"
