-- Record 26 (quadro 05, credits) from the period's principal row.
SELECT a.saldo_credor_periodo_anterior AS item_010, a.valor_entrada AS item_020, 0 AS item_030, 0 AS item_040,
       0 AS item_050, 0 AS item_060, 0 AS item_070, 0 AS item_080, 0 AS item_090, 0 AS item_100, 0 AS item_110,
       0 AS item_120, 0 AS item_130, 0 AS item_140, 0 AS item_150, 0 AS item_160, a.total_credito AS item_990
  FROM korva_fis.apuracao_icms a
 WHERE a.id_apuracao_icms = CAST(:ID_APURACAO_ICMS AS integer) AND a.tipo = 'P'
