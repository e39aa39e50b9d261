-- Page "Apuração do ICMS", grid "Apuração do Imposto": its fixed lines over the period's figures.
SELECT l.ordem,
       CAST(CASE l.ordem
              WHEN 1 THEN 'Saldo Devedor'
              WHEN 2 THEN 'Deduções'
              WHEN 3 THEN '  Incentivo Fiscal a Projetos Culturais'
              WHEN 4 THEN NULL
              WHEN 5 THEN '  Outras Deduções'
              WHEN 6 THEN 'Subtotal'
              WHEN 7 THEN 'Lei 6.489/2002'
              WHEN 8 THEN 'ICMS a Recolher'
              WHEN 9 THEN 'Saldo Credor a Transferir'
            END AS varchar(100)) AS discriminacao,
       CAST(CASE l.ordem
              WHEN 1 THEN v.saldo_devedor_icms
              WHEN 2 THEN v.deducao_icms
              WHEN 3 THEN 0
              WHEN 4 THEN 0
              WHEN 5 THEN 0
              WHEN 6 THEN coalesce(v.saldo_devedor_icms, 0) - coalesce(v.deducao_icms, 0)
              WHEN 7 THEN 0
              WHEN 8 THEN v.imposto_recolher_icms
              WHEN 9 THEN v.saldocr_trans_seguinte_icms
            END AS numeric(15,2)) AS valor
  FROM generate_series(1, 9) AS l(ordem)
  LEFT JOIN korva_fis.v_apuracao_dief v ON v.id_apuracao_icms = :id_apuracao_icms
 ORDER BY l.ordem
