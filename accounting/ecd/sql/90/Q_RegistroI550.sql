-- The account's movement items by date, the entry's sequence in its day and the item, with the
-- running balance from the account's first item of the period.
SELECT 'I550' AS reg, t.conta, t.data, t.objeto_custo, t.contra_partida, t.documento, t.historico, t.debito,
       t.credito, abs(t.saldo) AS saldo, CASE WHEN t.saldo < 0 THEN 'C' ELSE 'D' END AS tipo
  FROM (SELECT c.classificacao AS conta, to_char(l.data_lancamento, 'DD/MM/YYYY') AS data,
               i.id_objeto_custo AS objeto_custo,
               left(pkg_lancamento_contabil.contra_partida(l.id_lancamento_contabil, i.id_item_lancamento), 50)
                 AS contra_partida,
               l.documento,
               left(btrim(btrim(coalesce(h.descricao, '')) || ' ' || btrim(coalesce(l.documento, '')) || ' '
                          || btrim(coalesce(l.complemento, '')) || ' - ' || btrim(coalesce(i.historico, ''))), 100)
                 AS historico,
               CASE WHEN i.tipo = 'D' THEN i.valor END AS debito,
               CASE WHEN i.tipo = 'C' THEN i.valor END AS credito,
               sum(CASE i.tipo WHEN 'D' THEN i.valor WHEN 'C' THEN -i.valor ELSE 0 END)
                 OVER (ORDER BY l.data_lancamento, l.sequencial_dia, i.id_item_lancamento
                       ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS saldo,
               l.data_lancamento, l.sequencial_dia, i.id_item_lancamento
          FROM korva_fis.item_lancamento_contabil i
          JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
          JOIN korva_fis.historico h ON h.id_historico = l.id_historico
          JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = i.codigo_conta_contabil
         WHERE i.codigo_conta_contabil = CAST(:CODIGO_CONTA_CONTABIL AS integer)
           AND (CAST(:SO_ATIVAS AS integer) = 0 OR c.ativa = 1)
           AND l.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
           AND l.data_lancamento BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
           AND coalesce(l.id_filial, 0) IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 3)) t
 ORDER BY t.data_lancamento, t.sequencial_dia, t.id_item_lancamento
