-- DIEF record 88-20: the period's balance.
SELECT '88' AS tipo_registro, '20' AS subtipo_registro,
       v.saldo_devedor_icms AS v_saldo_dev, v.deducao_icms AS v_deducoes, 0 AS v_incent_fiscal, 0 AS v_outros_deducoes,
       0 AS v_preencher_zero, coalesce(v.saldo_devedor_icms, 0) - coalesce(v.deducao_icms, 0) AS v_subtotal,
       0 AS v_lei6489_2002, v.imposto_recolher_icms AS v_icms_receber,
       v.saldocr_trans_seguinte_icms AS v_saldo_credor_transf
  FROM korva_fis.v_apuracao_dief v
 WHERE v.id_apuracao_icms = :id_apuracao_icms
