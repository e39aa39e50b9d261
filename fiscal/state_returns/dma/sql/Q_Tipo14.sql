-- DMA record 14: the ICMS ledger's debits and credits of the period row.
SELECT '14' AS tipo_registro,
       CAST(:ano AS integer) AS ano_referencia,
       CAST(:mes AS integer) AS mes_referencia,
       e.inscricao_estadual,
       coalesce(a.valor_saida, 0) AS tributado_saida,
       (SELECT coalesce(sum(i.valor), 0) FROM korva_fis.apuracao_icms_item i
          JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
         WHERE i.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'D' AND coalesce(h.estorno, 0) = 0) AS outras_saida,
       coalesce(a.estorno_credito, 0) AS estorno_credito,
       coalesce(a.valor_entrada, 0) AS tributado_entrada,
       (SELECT coalesce(sum(i.valor), 0) FROM korva_fis.apuracao_icms_item i
          JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
         WHERE i.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'C' AND coalesce(h.estorno, 0) = 0) AS outras_entrada,
       coalesce(a.estorno_debito, 0) AS estorno_debito,
       coalesce(a.saldo_credor_periodo_anterior, 0) AS saldo_credor_anterior
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
 WHERE a.id_apuracao_icms = :id_apuracao_icms
