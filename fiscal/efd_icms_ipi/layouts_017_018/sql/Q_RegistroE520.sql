-- Register E520: the IPI apuração, one line always (the period's IPI ledger row summed with a row of
-- zeros): the other debits and credits are its non-reversal debit and credit entries plus the
-- ledger's debit and credit reversals.
WITH livro AS (
  SELECT p.saldo_credor_periodo_anterior AS sd_ant, p.valor_saida AS deb, p.valor_entrada AS cred,
         coalesce((SELECT sum(i.valor) FROM korva_fis.apuracao_ipi_item i
                     JOIN korva_fis.historico_ipi h ON h.id_historico_ipi = i.id_historico_ipi
                    WHERE i.id_apuracao_ipi = p.id_apuracao_ipi AND h.tipo = 'D' AND h.estorno = 0), 0)
           + coalesce(p.estorno_debito, 0) AS od,
         coalesce((SELECT sum(i.valor) FROM korva_fis.apuracao_ipi_item i
                     JOIN korva_fis.historico_ipi h ON h.id_historico_ipi = i.id_historico_ipi
                    WHERE i.id_apuracao_ipi = p.id_apuracao_ipi AND h.tipo = 'C' AND h.estorno = 0), 0)
           + coalesce(p.estorno_credito, 0) AS oc,
         p.saldo_credor_transportar AS sc, p.imposto_recolher AS sd
    FROM korva_fis.apuracao_ipi p
   WHERE p.id_apuracao_ipi = CAST(:id_apuracao_icms AS integer)
  UNION ALL
  SELECT 0, 0, 0, 0, 0, 0, 0
)
SELECT 'E520' AS reg,
       korva.efd_valor(coalesce(sum(l.sd_ant), 0)) AS vl_sd_ant_ipi,
       korva.efd_valor(coalesce(sum(l.deb), 0)) AS vl_deb_ipi,
       korva.efd_valor(coalesce(sum(l.cred), 0)) AS vl_cred_ipi,
       korva.efd_valor(coalesce(sum(l.od), 0)) AS vl_od_ipi,
       korva.efd_valor(coalesce(sum(l.oc), 0)) AS vl_oc_ipi,
       korva.efd_valor(coalesce(sum(l.sc), 0)) AS vl_sc_ipi,
       korva.efd_valor(coalesce(sum(l.sd), 0)) AS vl_sd_ipi,
       CAST(:id_apuracao_icms AS integer) AS id_apuracao_icms
  FROM livro l
 ORDER BY id_apuracao_icms
