-- The adjustment entries of one category of a state's DIFAL ledger row (:ID_APURACAO_DIFAL), per
-- history code: the sub-item and description, the legal basis and the sum (:TIPO, :ESTORNO as for ICMS).
SELECT trim(coalesce(CAST(h.codigo_subitem AS varchar), '') || ' ' || h.descricao) AS "DESCRICAO",
       h.descricao_fundamentacao_legal AS "DESCRICAO_FUNDAMENTACAO_LEGAL",
       sum(i.valor) AS "VALOR"
  FROM korva_fis.apuracao_difal_item i
  JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
 WHERE i.id_apuracao_difal = :ID_APURACAO_DIFAL
   AND h.tipo = :TIPO
   AND h.estorno = :ESTORNO
 GROUP BY h.id_historico_icms, h.codigo_subitem, h.descricao, h.descricao_fundamentacao_legal
 ORDER BY h.id_historico_icms
