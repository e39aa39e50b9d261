-- MS line 03: zeros, under the condition of line 02.
SELECT '03' AS gia_tiponumero,
       0 AS basecalcsubstrib, 0 AS icmssubstrib, 0 AS saldocredoranterior, 0 AS devolucoes, 0 AS impostorecolher,
       0 AS saldocredortransportar, 0 AS outroscred, 0 AS basecalcsttransp, 0 AS impostodevidotransp
  FROM korva_fis.apuracao_icms a
 WHERE a.codigo_empresa = :codigo_empresa AND a.tipo = 'P'
   AND a.data_inicial = CAST(:data_inicial AS date) AND a.data_final = CAST(:data_final AS date)
   AND EXISTS (SELECT 1
                 FROM korva_fis.apuracao_icms_item it
                 JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
                WHERE it.id_apuracao_icms = a.id_apuracao_icms AND it.valor > 0
                  AND (:leiaute_0210 = 0 OR (coalesce(h.efd_gia, 0) = 1 AND coalesce(h.dief, 0) = 0)))
 ORDER BY a.id_apuracao_icms
