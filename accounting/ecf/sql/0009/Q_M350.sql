-- The LACS lines of the M030 period, one row per pairing of an account link with a Parte B link (a
-- missing kind counting as one empty link), by the type's code (korva_fis.ecf_ordem_prefixo, _numero).
SELECT 'M350' AS reg, t.codigo_lancamento, t.descricao_lancamento, t.tipo_lancamento,
       korva_fis.ecf_ind_relacao(c.codigo_conta_contabil, pb.id_apuracao_lacs_lanc_parteb) AS ind_relacao,
       l.valor, l.historico, l.id_apuracao_lacs
  FROM korva_fis.apuracao_lacs l
  JOIN korva_fis.tipo_lancamento_lacs t ON t.id_tipo_lancamento_lacs = l.id_tipo_lancamento_lacs
  LEFT JOIN korva_fis.apuracao_lacs_contas c ON c.id_apuracao_lacs = l.id_apuracao_lacs
  LEFT JOIN korva_fis.apuracao_lacs_lanc_parteb pb ON pb.id_apuracao_lacs = l.id_apuracao_lacs
 WHERE l.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
   AND l.data_inicial = CAST(:DATA_INICIAL AS date)
   AND l.data_final = CAST(:DATA_FINAL AS date)
 ORDER BY korva_fis.ecf_ordem_prefixo(t.codigo_lancamento) COLLATE "C",
          korva_fis.ecf_ordem_numero(t.codigo_lancamento), t.codigo_lancamento COLLATE "C", l.id_apuracao_lacs,
          c.id_apuracao_lacs_contas, pb.id_apuracao_lacs_lanc_parteb
