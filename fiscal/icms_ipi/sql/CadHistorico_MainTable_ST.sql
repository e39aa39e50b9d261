SELECT i.id_historico_icms AS "Código", h.descricao_fundamentacao_legal AS "Fundamentação Legal",
       i.observacao AS "Observação", i.valor AS "Valor", i.id_apuracao_icms_st_item, i.id_apuracao_icms_st,
       i.codigo_ajuste, i.id_apuracao_icms, 0 AS automatico
  FROM korva_fis.apuracao_icms_st_item i
  JOIN korva_fis.apuracao_icms_st s ON s.id_apuracao_icms_st = i.id_apuracao_icms_st
  JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = COALESCE(i.id_apuracao_icms, s.id_apuracao_icms)
 WHERE i.id_apuracao_icms_st = :id_apuracao
   AND a.codigo_empresa = :codigo_empresa
   AND h.tipo = :tipo
   AND h.estorno = :estorno
 ORDER BY i.id_apuracao_icms_st_item
