SELECT i.id_historico_ipi AS "Código", h.descricao_fundamentacao_legal AS "Fundamentação Legal",
       i.observacao AS "Observação", i.valor AS "Valor", i.id_apuracao_ipi_item, i.id_apuracao_ipi,
       i.codigo_ajuste, 0 AS automatico
  FROM korva_fis.apuracao_ipi_item i
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = i.id_apuracao_ipi
  JOIN korva_fis.historico_ipi h ON h.id_historico_ipi = i.id_historico_ipi
 WHERE i.id_apuracao_ipi = :id_apuracao
   AND a.codigo_empresa = :codigo_empresa
   AND h.tipo = :tipo
   AND h.estorno = :estorno
 ORDER BY i.id_apuracao_ipi_item
