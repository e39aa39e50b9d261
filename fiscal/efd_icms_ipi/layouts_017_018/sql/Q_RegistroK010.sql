-- Register K010: the layout of block K from the period's bloco_k_completo (2 "0" simplified, 0 "1"
-- complete, any other value "2" balances only; 0 when empty).
SELECT 'K010' AS reg,
       CASE coalesce(a.bloco_k_completo, 0) WHEN 2 THEN '0' WHEN 0 THEN '1' ELSE '2' END AS ind_tp_leiaute
  FROM korva_fis.apuracao_icms a
 WHERE a.id_apuracao_icms = CAST(:id_apuracao AS integer)
