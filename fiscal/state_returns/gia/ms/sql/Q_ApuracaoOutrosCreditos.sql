-- MS line 51: the ledger row's adjustment entries (as for line 02) per credit code, the first two
-- characters of the code's subitem read as a number ("02" for 2.18); the value sums the credits that
-- are not reversals.
SELECT '51' AS gia_tiponumero,
       trunc(CAST(nullif(btrim(left(h.codigo_subitem::text, 2), '. '), '') AS numeric)) AS credito_codigo,
       sum(it.valor) FILTER (WHERE h.tipo = 'C' AND coalesce(h.estorno, 0) = 0) AS valor
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.apuracao_icms_item it ON it.id_apuracao_icms = a.id_apuracao_icms
  JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
 WHERE a.codigo_empresa = :codigo_empresa AND a.tipo = 'P'
   AND a.data_inicial = CAST(:data_inicial AS date) AND a.data_final = CAST(:data_final AS date)
   AND it.valor > 0
   AND (:leiaute_0210 = 0 OR (coalesce(h.efd_gia, 0) = 1 AND coalesce(h.dief, 0) = 0))
 GROUP BY 2
 ORDER BY 2 NULLS FIRST
