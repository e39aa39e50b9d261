-- Record 25 (quadro 04, debits) from the period's principal row.
SELECT a.valor_saida AS item_010, 0 AS item_020, 0 AS item_030, 0 AS item_040, a.estorno_credito AS item_050,
       0 AS item_060,
       (SELECT sum(i.valor)
          FROM korva_fis.apuracao_icms_item i
          JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
         WHERE i.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'D' AND coalesce(h.estorno, 0) = 0) AS item_070,
       a.total_debito AS item_990
  FROM korva_fis.apuracao_icms a
 WHERE a.id_apuracao_icms = CAST(:ID_APURACAO_ICMS AS integer) AND a.tipo = 'P'
