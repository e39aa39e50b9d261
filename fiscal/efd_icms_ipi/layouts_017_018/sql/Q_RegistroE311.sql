-- Register E311: the DIFAL and FCP adjustment entries of a state, summed per code and description.
SELECT 'E311' AS reg,
       coalesce(nullif(btrim(i.codigo_ajuste), ''), ' ') AS cod_aj_apur,
       coalesce(nullif(btrim(h.descricao), ''), ' ') AS descr_compl_aj,
       korva.efd_numero(sum(i.valor)) AS vl_aj_apur,
       CAST(d.uf AS varchar) COLLATE "C" AS chave_uf
  FROM korva_fis.apuracao_difal d
  JOIN korva_fis.apuracao_difal_item i ON i.id_apuracao_difal = d.id_apuracao_difal
  LEFT JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
 WHERE d.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
 GROUP BY d.uf, btrim(i.codigo_ajuste), btrim(h.descricao)
 ORDER BY chave_uf, 2, 3
