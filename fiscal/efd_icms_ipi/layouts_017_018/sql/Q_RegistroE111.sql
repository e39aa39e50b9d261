-- Register E111: the period's adjustment entries written as adjustments of the apuração, one line per
-- entry in the order of their ids (E112 and E113 follow each of them by the entry's id).
SELECT 'E111' AS reg,
       a.cod_aj AS cod_aj_apur,
       coalesce(nullif(a.descr, ''), ' ') AS descr_compl_aj,
       korva.efd_numero(a.valor) AS vl_aj_apur,
       CAST(:id_apuracao_icms AS integer) AS id_apuracao_icms,
       a.id_apuracao_icms_item
  FROM korva_fis.efd_ajustes_e111(CAST(:id_apuracao_icms AS integer), CAST(:todo_lancamento AS integer)) a
 ORDER BY id_apuracao_icms, a.id_apuracao_icms_item
