-- Register E316: the amount to collect of a DIFAL row, per due date and revenue code, when it is not 0,
-- read in step with E310 by the row (chave_difal).
SELECT 'E316' AS reg,
       '003' AS cod_or,
       korva.efd_valor(sum(d.imposto_recolher)) AS vl_or,
       coalesce(to_char(d.data_vencimento_recolher, 'DDMMYYYY'), ' ') AS dt_vcto,
       coalesce(nullif(btrim(d.codigo_receita_efd), ''), ' ') AS cod_rec,
       ' ' AS num_proc,
       ' ' AS ind_proc,
       ' ' AS proc,
       ' ' AS txt_compl,
       to_char(a.data_final, 'MMYYYY') AS mes_ref,
       d.id_apuracao_difal AS chave_difal
  FROM korva_fis.apuracao_difal d
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = d.id_apuracao_icms
 WHERE d.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
   AND coalesce(d.imposto_recolher, 0) <> 0
 GROUP BY d.id_apuracao_difal, d.data_vencimento_recolher, nullif(btrim(d.codigo_receita_efd), ''), a.data_final
 ORDER BY chave_difal, d.data_vencimento_recolher, 5
