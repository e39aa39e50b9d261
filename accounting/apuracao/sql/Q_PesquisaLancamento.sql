SELECT l.id_lancamento_contabil AS "Código",
       l.numero_lancamento AS "Número",
       l.data_lancamento AS "Data",
       coalesce(h.descricao, l.complemento) AS "Histórico",
       (SELECT sum(i.valor)
          FROM korva_fis.item_lancamento_contabil i
         WHERE i.id_lancamento_contabil = l.id_lancamento_contabil
           AND i.tipo = 'D') AS "Valor"
  FROM korva_fis.lancamento_contabil l
  LEFT JOIN korva_fis.historico h ON h.id_historico = l.id_historico
 WHERE l.codigo_empresa = :codigo_empresa
   AND NOT EXISTS (SELECT 1
                     FROM korva_fis.lancamento_extemporaneo e
                    WHERE e.id_lancamento_contabil = l.id_lancamento_contabil)
