-- Register E210: the ICMS-ST apuração of a state from its ledger row: the other credits and debits are
-- its non-reversal credit and debit entries plus the ledger's debit and credit reversals.
SELECT 'E210' AS reg,
       '1' AS ind_mov_st,
       korva.efd_valor(coalesce(s.saldo_credor_periodo_anterior, 0)) AS vl_sld_cred_ant_st,
       korva.efd_valor(coalesce(s.valor_devolucao_icms_st, 0)) AS vl_devol_st,
       '0,00' AS vl_ressarc_st,
       korva.efd_valor(coalesce(l.creditos, 0) + coalesce(s.estorno_debito, 0)) AS vl_out_cred_st,
       '0,00' AS vl_aj_creditos_st,
       korva.efd_valor(coalesce(s.valor_saida, 0)) AS vl_retencao_st,
       korva.efd_valor(coalesce(l.debitos, 0) + coalesce(s.estorno_credito, 0)) AS vl_out_deb_st,
       '0,00' AS vl_aj_debitos_st,
       korva.efd_valor(coalesce(s.saldo_devedor, 0)) AS vl_sld_dev_ant_st,
       korva.efd_valor(coalesce(s.deducao, 0)) AS vl_deducoes_st,
       korva.efd_valor(coalesce(s.imposto_recolher, 0)) AS vl_icms_recol_st,
       korva.efd_valor(coalesce(s.saldo_credor_transportar, 0)) AS vl_sld_cred_st_transportar,
       '0,00' AS deb_esp_st,
       s.id_apuracao_icms_st
  FROM korva_fis.apuracao_icms_st s
  LEFT JOIN LATERAL (
    SELECT sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0) AS creditos,
           sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0) AS debitos
      FROM korva_fis.apuracao_icms_st_item i
      JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
     WHERE i.id_apuracao_icms_st = s.id_apuracao_icms_st) l ON true
 WHERE s.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
 ORDER BY s.id_apuracao_icms_st
