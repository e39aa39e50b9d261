-- Register E310: the DIFAL apuração of one row of the period, 14 fields: IND_MOV_DIFAL 1, the previous
-- credit balance, the DIFAL debits, the other debits (the row's non-reversal debit entries plus its
-- credit reversal), the FCP debits, the DIFAL and FCP credits, the other credits (non-reversal credit
-- entries plus the debit reversal), the debit balance, the deductions, the amount to collect, the
-- credit balance carried forward and DEB_ESP_DIFAL 0; nulls count as 0. The company's line without a
-- row (chave_difal 0) has no movement, every amount "0,00". chave_difal carries E311 and E316.
WITH linhas AS (
  SELECT d.*,
         coalesce(l.debitos, 0) + coalesce(d.estorno_credito, 0) AS outros_debitos,
         coalesce(l.creditos, 0) + coalesce(d.estorno_debito, 0) AS outros_creditos
    FROM korva_fis.apuracao_difal d
    LEFT JOIN LATERAL (
      SELECT sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0) AS debitos,
             sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0) AS creditos
        FROM korva_fis.apuracao_difal_item i
        JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
       WHERE i.id_apuracao_difal = d.id_apuracao_difal) l ON true
   WHERE d.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
), todas AS (
  SELECT '1' AS ind_mov, l.saldo_credor_periodo_anterior, l.valor_saida_difal, l.outros_debitos, l.valor_saida_fcp,
         l.valor_entrada_difal, l.valor_entrada_fcp, l.outros_creditos, l.saldo_devedor, l.deducao,
         l.imposto_recolher, l.saldo_credor_transportar, l.id_apuracao_difal
    FROM linhas l
  UNION ALL
  SELECT '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL
   WHERE NOT EXISTS (SELECT 1 FROM linhas)
)
SELECT 'E310' AS reg,
       t.ind_mov AS ind_mov_difal,
       korva.efd_valor(coalesce(t.saldo_credor_periodo_anterior, 0)) AS vl_sld_cred_ant_difal,
       korva.efd_valor(coalesce(t.valor_saida_difal, 0)) AS vl_tot_debitos_difal,
       korva.efd_valor(coalesce(t.outros_debitos, 0)) AS vl_out_deb_difal,
       korva.efd_valor(coalesce(t.valor_saida_fcp, 0)) AS vl_tot_deb_fcp,
       korva.efd_valor(coalesce(t.valor_entrada_difal, 0)) AS vl_tot_creditos_difal,
       korva.efd_valor(coalesce(t.valor_entrada_fcp, 0)) AS vl_tot_cred_fcp,
       korva.efd_valor(coalesce(t.outros_creditos, 0)) AS vl_out_cred_difal,
       korva.efd_valor(coalesce(t.saldo_devedor, 0)) AS vl_sld_dev_ant_difal,
       korva.efd_valor(coalesce(t.deducao, 0)) AS vl_deducoes_difal,
       korva.efd_valor(coalesce(t.imposto_recolher, 0)) AS vl_recol,
       korva.efd_valor(coalesce(t.saldo_credor_transportar, 0)) AS vl_sld_cred_transportar,
       '0' AS deb_esp_difal,
       t.id_apuracao_difal,
       coalesce(t.id_apuracao_difal, 0) AS chave_difal
  FROM todas t
 ORDER BY chave_difal
