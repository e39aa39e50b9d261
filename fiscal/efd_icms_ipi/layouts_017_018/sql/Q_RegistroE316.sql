-- Register E316: per state, the DIFAL and FCP rows with an amount to pay, summed per due date and
-- revenue code.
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
       CAST(d.uf AS varchar) COLLATE "C" AS chave_uf
  FROM korva_fis.apuracao_difal d
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = d.id_apuracao_icms
 WHERE d.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
   AND coalesce(d.imposto_recolher, 0) <> 0
 GROUP BY d.uf, d.data_vencimento_recolher, nullif(btrim(d.codigo_receita_efd), ''), a.data_final
 ORDER BY chave_uf, d.data_vencimento_recolher, 5
