-- The ICMS-ST summary of an apuração, per state; the deductions come off the amount to pay when :DEDUZ is 1
-- (the period's own apuração), not in a partial one (0).
SELECT t.id_apuracao_icms, t.id_apuracao_icms_st, t.uf, t.codigo_receita_efd, t.id_tabela_obrigacao_icms,
       t.data_vencimento_recolher,
       t.valor_imposto_icms_debito, t.outros_debitos_icms, t.estornos_credito_icms, t.valor_imposto_icms_credito,
       t.estornos_debito_icms, t.outros_credito_icms, t.saldo_credor_icms, t.deducao_icms, t.devolucao_icms,
       t.valor_imposto_icms_credito + t.estornos_debito_icms + t.outros_credito_icms + t.devolucao_icms
         AS subtotal_icms,
       t.valor_imposto_icms_debito + t.estornos_credito_icms + t.outros_debitos_icms AS total_debito_imposto_icms,
       t.valor_imposto_icms_credito + t.estornos_debito_icms + t.outros_credito_icms + t.saldo_credor_icms
         + t.devolucao_icms AS total_credito_imposto_icms,
       t.imposto_recolher,
       CASE WHEN t.imposto_recolher > 0
            THEN t.imposto_recolher - CASE WHEN CAST(:DEDUZ AS integer) = 1 THEN t.deducao_icms ELSE 0 END
            ELSE 0 END AS imposto_recolher_icms,
       CASE WHEN t.imposto_recolher > 0 THEN t.imposto_recolher ELSE 0 END AS saldo_devedor_icms,
       CASE WHEN t.imposto_recolher > 0 THEN 0 ELSE abs(t.imposto_recolher) END AS saldocr_trans_seguinte_icms
  FROM (SELECT b.*,
               (b.valor_imposto_icms_debito + b.estornos_credito_icms + b.outros_debitos_icms)
               - (b.valor_imposto_icms_credito + b.estornos_debito_icms + b.outros_credito_icms
                  + b.saldo_credor_icms + b.devolucao_icms) AS imposto_recolher
          FROM (SELECT s.id_apuracao_icms, s.id_apuracao_icms_st, s.uf, s.codigo_receita_efd,
                       s.id_tabela_obrigacao_icms, s.data_vencimento_recolher,
                       nvl(s.valor_saida, 0) AS valor_imposto_icms_debito,
                       nvl(sum(CASE WHEN h.estorno = 0 AND h.tipo = 'D' THEN i.valor END), 0) AS outros_debitos_icms,
                       nvl(sum(CASE WHEN h.estorno = 1 AND h.tipo = 'C' THEN i.valor END), 0) AS estornos_credito_icms,
                       nvl(s.valor_entrada, 0) AS valor_imposto_icms_credito,
                       nvl(sum(CASE WHEN h.estorno = 1 AND h.tipo = 'D' THEN i.valor END), 0) AS estornos_debito_icms,
                       nvl(sum(CASE WHEN h.estorno = 0 AND h.tipo = 'C' THEN i.valor END), 0) AS outros_credito_icms,
                       nvl(s.saldo_credor_periodo_anterior, 0) AS saldo_credor_icms,
                       nvl(sum(CASE WHEN h.estorno = 0 AND h.tipo = 'E' THEN i.valor END), 0) AS deducao_icms,
                       nvl(s.valor_devolucao_icms_st, 0) AS devolucao_icms
                  FROM korva_fis.apuracao_icms_st s
                  LEFT JOIN korva_fis.apuracao_icms_st_item i ON i.id_apuracao_icms_st = s.id_apuracao_icms_st
                  LEFT JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
                 WHERE s.id_apuracao_icms = :p_id_apuracao_icms
                 GROUP BY s.id_apuracao_icms, s.id_apuracao_icms_st, s.uf, s.codigo_receita_efd,
                          s.id_tabela_obrigacao_icms, s.data_vencimento_recolher, s.valor_saida, s.valor_entrada,
                          s.saldo_credor_periodo_anterior, s.valor_devolucao_icms_st) b) t
 ORDER BY t.id_apuracao_icms_st
