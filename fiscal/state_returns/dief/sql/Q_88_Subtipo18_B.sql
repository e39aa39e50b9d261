-- Page "Apuração do ICMS", grid "Débito do Imposto": its fixed lines over the period's figures.
SELECT l.ordem,
       CAST(CASE l.ordem
              WHEN 1 THEN 'Por Saídas e/ou Prestação'
              WHEN 2 THEN 'Outros Débitos - Total'
              WHEN 3 THEN '  Saldo Credor Transferido entre Estabelecimento do mesmo Grupo'
              WHEN 4 THEN '  Saldo Credores Transferido para outro Estabelecimento'
              WHEN 5 THEN NULL
              WHEN 6 THEN '  Outros Débitos'
              WHEN 7 THEN 'Estornos de Créditos - Total'
              WHEN 8 THEN '  Transferência de Crédito Cheque Moradia'
              WHEN 9 THEN '  Outros Estornos de Créditos'
              WHEN 10 THEN NULL
            END AS varchar(100)) AS discriminacao,
       CAST(CASE l.ordem
              WHEN 1 THEN v.valor_imposto_icms_debito
              WHEN 2 THEN v.outros_debitos_icms
              WHEN 3 THEN 0
              WHEN 4 THEN 0
              WHEN 5 THEN 0
              WHEN 6 THEN v.outros_debitos_icms
              WHEN 7 THEN v.estornos_credito_icms
              WHEN 8 THEN 0
              WHEN 9 THEN v.estornos_credito_icms
              WHEN 10 THEN v.total_debito_imposto_icms
            END AS numeric(15,2)) AS valor
  FROM generate_series(1, 10) AS l(ordem)
  LEFT JOIN korva_fis.v_apuracao_dief v ON v.id_apuracao_icms = :id_apuracao_icms
 ORDER BY l.ordem
