-- DIEF record 88-19: the period's credits.
SELECT '88' AS tipo_registro, '19' AS subtipo_registro,
       v.valor_imposto_icms_credito AS v_entradas, v.estornos_debito_icms AS v_estorno_debitos,
       v.outros_credito_icms_anexoiii AS v_outros_creditos, 0 AS v_cred_presumido_total, 0 AS v_incentivo_fiscal,
       0 AS v_outros_cred_presumidos, 0 AS v_cred_ativo_imob, 0 AS v_cred_cheque_morad, 0 AS v_cred_transf_cheque,
       0 AS v_cred_homolog, 0 AS v_cred_recolhimento, 0 AS v_campo_inabilitado, 0 AS v_saldo_credor_receb,
       0 AS v_saldo_credor_receb_transf, v.outros_credito_icms_anexoiii AS v_outros_creditos_2,
       v.saldo_credor_icms AS v_sald_credor_anterior, v.total_credito_imposto_icms AS v_total
  FROM korva_fis.v_apuracao_dief v
 WHERE v.id_apuracao_icms = :id_apuracao_icms
