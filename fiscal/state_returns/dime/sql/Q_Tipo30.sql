-- Record 30 (quadro 09, the tax calculation) from the period's row, in the layout's item order, with
-- P the special-regime credits typed in quadro 46 (DCIP).
SELECT a.total_debito AS item_010, a.total_debito AS item_040, CAST(:DCIP AS numeric) AS item_075,
       a.total_credito AS item_050, a.total_credito + CAST(:DCIP AS numeric) AS item_080,
       coalesce(a.total_debito - CAST(:DCIP AS numeric) - a.total_credito, 0) AS item_120,
       a.imposto_recolher - CAST(:DCIP AS numeric) AS item_999,
       a.total_credito + CAST(:DCIP AS numeric) - a.total_debito AS item_140,
       a.total_credito + CAST(:DCIP AS numeric) - a.total_debito AS item_190,
       CASE WHEN coalesce(a.saldo_credor_transportar, 0) <> 0
            THEN a.saldo_credor_transportar + CAST(:DCIP AS numeric) ELSE 0 END AS item_998
  FROM korva_fis.apuracao_icms a
 WHERE a.id_apuracao_icms = CAST(:ID_APURACAO_ICMS AS integer)
