-- Register E310: the DIFAL and FCP apuração of a state, summed over the period's rows of that state:
-- the DIFAL columns from its rows of origin 'D', the fund's from those of origin 'F', the total debits
-- and credits of each over all the state's rows; the other debits and credits are the row's
-- non-reversal debit and credit entries plus its credit and debit reversals. A state without any row
-- (the company's own state, or a state of register 0015) has one line without movement, all zeros.
WITH linhas AS (
  SELECT d.uf, d.origem, d.valor_saida_difal, d.valor_entrada_difal, d.valor_saida_fcp, d.valor_entrada_fcp,
         d.saldo_credor_periodo_anterior, d.saldo_devedor, d.deducao, d.imposto_recolher, d.saldo_credor_transportar,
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
)
SELECT 'E310' AS reg,
       CASE WHEN count(l.uf) > 0 THEN '1' ELSE '0' END AS ind_mov_fcp_difal,
       korva.efd_valor(coalesce(sum(l.saldo_credor_periodo_anterior) FILTER (WHERE l.origem = 'D'), 0)) AS vl_sld_cred_ant_difal,
       korva.efd_valor(coalesce(sum(l.valor_saida_difal), 0)) AS vl_tot_debitos_difal,
       korva.efd_valor(coalesce(sum(l.outros_debitos) FILTER (WHERE l.origem = 'D'), 0)) AS vl_out_deb_difal,
       korva.efd_valor(coalesce(sum(l.valor_entrada_difal), 0)) AS vl_tot_creditos_difal,
       korva.efd_valor(coalesce(sum(l.outros_creditos) FILTER (WHERE l.origem = 'D'), 0)) AS vl_out_cred_difal,
       korva.efd_valor(coalesce(sum(l.saldo_devedor) FILTER (WHERE l.origem = 'D'), 0)) AS vl_sld_dev_ant_difal,
       korva.efd_valor(coalesce(sum(l.deducao) FILTER (WHERE l.origem = 'D'), 0)) AS vl_deducoes_difal,
       korva.efd_valor(coalesce(sum(l.imposto_recolher) FILTER (WHERE l.origem = 'D'), 0)) AS vl_recol_difal,
       korva.efd_valor(coalesce(sum(l.saldo_credor_transportar) FILTER (WHERE l.origem = 'D'), 0)) AS vl_sld_cred_transportar_difal,
       '0' AS deb_esp_difal,
       korva.efd_valor(coalesce(sum(l.saldo_credor_periodo_anterior) FILTER (WHERE l.origem = 'F'), 0)) AS vl_sld_cred_ant_fcp,
       korva.efd_valor(coalesce(sum(l.valor_saida_fcp), 0)) AS vl_tot_deb_fcp,
       korva.efd_valor(coalesce(sum(l.outros_debitos) FILTER (WHERE l.origem = 'F'), 0)) AS vl_out_deb_fcp,
       korva.efd_valor(coalesce(sum(l.valor_entrada_fcp), 0)) AS vl_tot_cred_fcp,
       korva.efd_valor(coalesce(sum(l.outros_creditos) FILTER (WHERE l.origem = 'F'), 0)) AS vl_out_cred_fcp,
       korva.efd_valor(coalesce(sum(l.saldo_devedor) FILTER (WHERE l.origem = 'F'), 0)) AS vl_sld_dev_ant_fcp,
       korva.efd_valor(coalesce(sum(l.deducao) FILTER (WHERE l.origem = 'F'), 0)) AS vl_deducoes_fcp,
       korva.efd_valor(coalesce(sum(l.imposto_recolher) FILTER (WHERE l.origem = 'F'), 0)) AS vl_recol_fcp,
       korva.efd_valor(coalesce(sum(l.saldo_credor_transportar) FILTER (WHERE l.origem = 'F'), 0)) AS vl_sld_cred_transportar_fcp,
       '0' AS deb_esp_fcp,
       CAST(u.uf AS varchar) COLLATE "C" AS chave_uf
  FROM korva_fis.efd_ufs_e300(CAST(:id_apuracao_icms AS integer)) u
  LEFT JOIN linhas l ON l.uf = u.uf
 GROUP BY u.uf
 ORDER BY chave_uf
