SELECT i.id_historico_icms AS "Código", h.descricao_fundamentacao_legal AS "Fundamentação Legal",
       i.observacao AS "Observação", i.valor AS "Valor", i.id_apuracao_icms_item, i.id_apuracao_icms,
       i.codigo_ajuste, i.origem, i.id_apuracao_icms_item_parcial, h.efd_gia, h.dief,
       COALESCE(i.automatico, 0) AS automatico
  FROM korva_fis.apuracao_icms_item i
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = i.id_apuracao_icms
  JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
 WHERE i.id_apuracao_icms = :id_apuracao
   AND a.codigo_empresa = :codigo_empresa
   AND h.tipo = :tipo
   AND h.estorno = :estorno
   AND COALESCE(h.extra_apuracao, 0) = :extra_apuracao
   AND COALESCE(i.origem, 'M') NOT IN ('F', 'U')
 ORDER BY i.id_apuracao_icms_item
