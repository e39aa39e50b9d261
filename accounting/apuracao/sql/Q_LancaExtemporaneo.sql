SELECT e.id_lancamento_contabil,
       l.numero_lancamento,
       l.data_lancamento,
       (SELECT sum(i.valor)
          FROM korva_fis.item_lancamento_contabil i
         WHERE i.id_lancamento_contabil = l.id_lancamento_contabil
           AND i.tipo = 'D') AS valor,
       e.motivo
  FROM korva_fis.lancamento_extemporaneo e
  JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = e.id_lancamento_contabil
 WHERE e.id_apuracao_contabil = :id_apuracao_contabil
 ORDER BY l.data_lancamento, l.numero_lancamento, e.id_lancamento_contabil
