-- The account's totals of debit and credit movement items (null without any), and its balance at
-- the period end over the books of key 1 (a branch's id_filial, 0 the head office).
SELECT 'I555' AS reg, '' AS conta, '' AS data, '' AS objeto_custo, '' AS contra_partida, '' AS documento,
       '' AS historico, m.total_debito_conta, m.total_credito_conta, abs(coalesce(b.saldo_anterior, 0)) AS saldo,
       CASE WHEN coalesce(b.saldo_anterior, 0) < 0 THEN 'C' ELSE 'D' END AS tipo
  FROM (SELECT sum(CASE WHEN i.tipo = 'D' THEN i.valor END) AS total_debito_conta,
               sum(CASE WHEN i.tipo = 'C' THEN i.valor END) AS total_credito_conta
          FROM korva_fis.item_lancamento_contabil i
          JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
          JOIN korva_fis.historico h ON h.id_historico = l.id_historico
          JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = i.codigo_conta_contabil
         WHERE i.codigo_conta_contabil = CAST(:CODIGO_CONTA_CONTABIL AS integer)
           AND (CAST(:SO_ATIVAS AS integer) = 0 OR c.ativa = 1)
           AND l.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
           AND l.data_lancamento BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
           AND coalesce(l.id_filial, 0) IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 3)) m
 CROSS JOIN (
   SELECT coalesce((SELECT sum(pkg_razao_contabil.saldo_anterior(
                        CAST(:CONTA AS numeric), CAST(:CONTA AS numeric), CAST(:DATA_FINAL AS date) + 1, f.id_filial,
                        NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, CAST(:CODIGO_EMPRESA AS numeric), 0, 0, 0, 0, 0, 0))
             FROM korva_fis.filial f
            WHERE f.id_filial IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 1)), 0)
          + CASE WHEN EXISTS (SELECT 1 FROM korva.clausula_in k WHERE k.chave = 1 AND k.numero = 0)
                 THEN pkg_razao_contabil.saldo_anterior(
                        CAST(:CONTA AS numeric), CAST(:CONTA AS numeric), CAST(:DATA_FINAL AS date) + 1, 1,
                        NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, CAST(:CODIGO_EMPRESA AS numeric), 0, 0, 0, 0, 0, 0)
                 ELSE 0 END AS saldo_anterior) b
