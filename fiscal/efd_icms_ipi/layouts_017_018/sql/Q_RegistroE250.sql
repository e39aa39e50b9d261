-- Register E250: the ICMS-ST obligation of each state, with the payment data saved for it (the value
-- also when nothing is due).
SELECT 'E250' AS reg,
       coalesce(o.codigo_obrigacao, ' ') AS cod_or,
       korva.efd_numero(coalesce(s.imposto_recolher, 0)) AS vl_or,
       coalesce(to_char(s.data_vencimento_recolher, 'DDMMYYYY'), ' ') AS dt_vcto,
       coalesce(nullif(btrim(s.codigo_receita_efd), ''), ' ') AS cod_rec,
       ' ' AS num_proc,
       ' ' AS ind_proc,
       ' ' AS proc,
       ' ' AS txt_compl,
       to_char(a.data_final, 'MMYYYY') AS mes_ref,
       s.id_apuracao_icms_st
  FROM korva_fis.apuracao_icms_st s
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = s.id_apuracao_icms
  LEFT JOIN korva_fis.tabela_obrigacao_icms o ON o.id_tabela_obrigacao_icms = s.id_tabela_obrigacao_icms
 WHERE s.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
 ORDER BY s.id_apuracao_icms_st
