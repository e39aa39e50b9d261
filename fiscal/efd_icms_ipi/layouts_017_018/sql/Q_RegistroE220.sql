-- Register E220: every adjustment entry of a state's ICMS-ST ledger row, by history id.
SELECT 'E220' AS reg,
       coalesce(nullif(btrim(i.codigo_ajuste), ''), ' ') AS cod_aj_apur,
       coalesce(nullif(btrim(h.descricao), ''), ' ') AS descr_compl_aj,
       korva.efd_numero(i.valor) AS vl_aj_apur,
       s.id_apuracao_icms_st
  FROM korva_fis.apuracao_icms_st s
  JOIN korva_fis.apuracao_icms_st_item i ON i.id_apuracao_icms_st = s.id_apuracao_icms_st
  LEFT JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
 WHERE s.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
 ORDER BY s.id_apuracao_icms_st, i.id_historico_icms, i.id_apuracao_icms_st_item
