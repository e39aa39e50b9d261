SELECT i.id_historico_icms AS "Código", h.descricao_fundamentacao_legal AS "Fundamentação Legal",
       i.observacao AS "Observação", i.valor AS "Valor", i.id_apuracao_difal_item, i.id_apuracao_difal,
       i.codigo_ajuste, 0 AS automatico
  FROM korva_fis.apuracao_difal_item i
  JOIN korva_fis.apuracao_difal d ON d.id_apuracao_difal = i.id_apuracao_difal
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = d.id_apuracao_icms
  JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
 WHERE i.id_apuracao_difal = :id_apuracao
   AND a.codigo_empresa = :codigo_empresa
   AND h.tipo = :tipo
   AND h.estorno = :estorno
 ORDER BY i.id_apuracao_difal_item
