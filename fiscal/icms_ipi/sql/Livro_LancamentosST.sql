-- The adjustment entries of one category of a state's ICMS-ST ledger row (:ID_APURACAO_ICMS_ST), per
-- history code: the sub-item and description, the legal basis and the sum (:TIPO, :ESTORNO as for ICMS).
SELECT trim(coalesce(CAST(h.codigo_subitem AS varchar), '') || ' ' || h.descricao) AS "DESCRICAO",
       h.descricao_fundamentacao_legal AS "DESCRICAO_FUNDAMENTACAO_LEGAL",
       sum(i.valor) AS "VALOR"
  FROM korva_fis.apuracao_icms_st_item i
  JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
 WHERE i.id_apuracao_icms_st = :ID_APURACAO_ICMS_ST
   AND h.tipo = :TIPO
   AND h.estorno = :ESTORNO
 GROUP BY h.id_historico_icms, h.codigo_subitem, h.descricao, h.descricao_fundamentacao_legal
 ORDER BY h.id_historico_icms
