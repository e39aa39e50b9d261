-- Register E311: one line per adjustment item of a DIFAL row: its code, the trimmed description of its
-- history code and its value, read in step with E310 by the row (chave_difal).
SELECT 'E311' AS reg,
       coalesce(nullif(btrim(i.codigo_ajuste), ''), ' ') AS cod_aj_apur,
       coalesce(nullif(btrim(h.descricao), ''), ' ') AS descr_compl_aj,
       korva.efd_numero(i.valor) AS vl_aj_apur,
       d.id_apuracao_difal AS chave_difal
  FROM korva_fis.apuracao_difal d
  JOIN korva_fis.apuracao_difal_item i ON i.id_apuracao_difal = d.id_apuracao_difal
  LEFT JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
 WHERE d.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
 ORDER BY chave_difal, i.id_apuracao_difal_item
