-- Page "Apuração do ICMS", grid "Créditos do Imposto": its fixed lines over the period's figures.
SELECT l.ordem,
       CAST(CASE l.ordem
              WHEN 1 THEN 'Por Entradas e/ou Aquisições'
              WHEN 2 THEN 'Estorno de Débitos'
              WHEN 3 THEN 'Outros Crédito - Total'
              WHEN 4 THEN '  Crédito Presumido - Total'
              WHEN 5 THEN '    Incentivo Fiscal'
              WHEN 6 THEN '    Outros Créditos Presumidos'
              WHEN 7 THEN '  Crédito do Ativo Imobilizado'
              WHEN 8 THEN '  Crédito Cheque Moradia (Cheque)'
              WHEN 9 THEN 'Crédito Transferido por Cheque Moradia (NF)'
              WHEN 10 THEN '  Crédito Homologado por Antecipação na Saída'
              WHEN 11 THEN '  Crédito pelo Recolhimento do ICMS Antecipado Especial'
              WHEN 12 THEN NULL
              WHEN 13 THEN '  Saldo Credor Recebido por Transf. entre Estabelecimentos do mesmo Grupo'
              WHEN 14 THEN '  Saldo Credor Recebido por Transferência de outros Estabelecimentos'
              WHEN 15 THEN '  Outros Créditos'
              WHEN 16 THEN 'Saldo Credor do Periodo Anterior'
              WHEN 17 THEN 'TOTAL'
            END AS varchar(100)) AS discriminacao,
       CAST(CASE l.ordem
              WHEN 1 THEN v.valor_imposto_icms_credito
              WHEN 2 THEN v.estornos_debito_icms
              WHEN 3 THEN v.outros_credito_icms
              WHEN 4 THEN 0
              WHEN 5 THEN 0
              WHEN 6 THEN 0
              WHEN 7 THEN 0
              WHEN 8 THEN 0
              WHEN 9 THEN 0
              WHEN 10 THEN 0
              WHEN 11 THEN 0
              WHEN 12 THEN 0
              WHEN 13 THEN 0
              WHEN 14 THEN 0
              WHEN 15 THEN v.outros_credito_icms_anexoiii
              WHEN 16 THEN v.saldo_credor_icms
              WHEN 17 THEN v.total_credito_imposto_icms
            END AS numeric(15,2)) AS valor
  FROM generate_series(1, 17) AS l(ordem)
  LEFT JOIN korva_fis.v_apuracao_dief v ON v.id_apuracao_icms = :id_apuracao_icms
 ORDER BY l.ordem
