SELECT t.*,
       CASE WHEN t.imposto_recolher > 0 THEN t.imposto_recolher ELSE 0 END AS imposto_recolher_difal,
       CASE WHEN t.imposto_recolher > 0 THEN t.imposto_recolher ELSE 0 END AS saldo_devedor_difal,
       CASE WHEN t.imposto_recolher > 0 THEN 0 ELSE abs(t.imposto_recolher) END AS saldocr_trans_seguinte_difal
  FROM (SELECT b.*,
               b.valor_imposto_difal_credito + b.estornos_debito_difal + b.outros_credito_difal + b.devolucao_difal
                 AS subtotal_difal,
               b.valor_imposto_difal_debito + b.estornos_credito_difal + b.outros_debitos_difal
                 AS total_debito_imposto_difal,
               b.valor_imposto_difal_credito + b.estornos_debito_difal + b.outros_credito_difal + b.saldo_credor_difal
                 + b.devolucao_difal AS total_credito_imposto_difal,
               (b.valor_imposto_difal_debito + b.estornos_credito_difal + b.outros_debitos_difal)
               - (b.valor_imposto_difal_credito + b.estornos_debito_difal + b.outros_credito_difal
                  + b.saldo_credor_difal + b.devolucao_difal) AS imposto_recolher
          FROM (SELECT d.id_apuracao_icms, d.id_apuracao_difal, d.uf, d.origem, d.codigo_receita_efd,
                       d.id_tabela_obrigacao_icms, d.data_vencimento_recolher,
                       nvl(d.valor_saida_difal, 0) AS valor_imposto_difal_debito,
                       nvl(sum(CASE WHEN h.estorno = 0 AND h.tipo = 'D' THEN i.valor END), 0) AS outros_debitos_difal,
                       nvl(sum(CASE WHEN h.estorno = 1 AND h.tipo = 'C' THEN i.valor END), 0) AS estornos_credito_difal,
                       nvl(d.valor_entrada_difal, 0) AS valor_imposto_difal_credito,
                       nvl(sum(CASE WHEN h.estorno = 1 AND h.tipo = 'D' THEN i.valor END), 0) AS estornos_debito_difal,
                       nvl(sum(CASE WHEN h.estorno = 0 AND h.tipo = 'C' THEN i.valor END), 0) AS outros_credito_difal,
                       nvl(d.saldo_credor_periodo_anterior, 0) AS saldo_credor_difal,
                       nvl(sum(CASE WHEN h.estorno = 0 AND h.tipo = 'E' THEN i.valor END), 0) AS deducao_difal,
                       nvl(d.valor_devolucao_difal, 0) AS devolucao_difal,
                       nvl(d.saldo_devedor, 0) AS saldo_devedor
                  FROM korva_fis.apuracao_difal d
                  LEFT JOIN korva_fis.apuracao_difal_item i ON i.id_apuracao_difal = d.id_apuracao_difal
                  LEFT JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
                 WHERE d.id_apuracao_icms = :p_id_apuracao_icms
                 GROUP BY d.id_apuracao_icms, d.id_apuracao_difal, d.uf, d.origem, d.codigo_receita_efd,
                          d.id_tabela_obrigacao_icms, d.data_vencimento_recolher, d.valor_saida_difal,
                          d.valor_entrada_difal, d.saldo_credor_periodo_anterior, d.valor_devolucao_difal,
                          d.saldo_devedor) b) t
 ORDER BY t.id_apuracao_difal
