-- DIEF record 88-18: the period's debits.
SELECT '88' AS tipo_registro, '18' AS subtipo_registro,
       v.valor_imposto_icms_debito AS v_saidas, v.outros_debitos_icms AS v_total, 0 AS v_saldo_credor,
       0 AS v_saldo_credor_transf, v.outros_debitos_icms AS v_outros, v.estornos_credito_icms AS v_estornos,
       0 AS v_trans_cred, v.estornos_credito_icms AS v_outros_estornos, 0 AS v_campo_inab,
       v.total_debito_imposto_icms AS v_total_icms
  FROM korva_fis.v_apuracao_dief v
 WHERE v.id_apuracao_icms = :id_apuracao_icms
