-- Record 51 (quadro 51): the tax rows of the entry notes of the companies of key 1 booked in the month
-- (not cancelled nor returned, a category in the book that keeps the accounting value), with a base
-- plus credited tax other than zero or a note of total zero, whose state has a row.
WITH mes AS (SELECT make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) AS ini,
                    CAST(make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) + interval '1 month'
                         - interval '1 day' AS date) AS fim),
     linhas AS (SELECT t.codigo_tipo_imposto, t.codigo_tipo_tributacao, t.base_calculo, t.imposto_creditado
                  FROM korva_mat.tributacao_entrada t
                  JOIN korva_mat.nota_entrada ne ON ne.id_nota_fiscal = t.id_nota_fiscal
                  CROSS JOIN mes
                  JOIN korva_mat.categoria_nota_entrada c ON c.id_categoria_nota_entrada = ne.id_categoria_nota_entrada
                  LEFT JOIN korva_pec.propriedade_rural pr ON pr.id_propriedade_rural = ne.id_propriedade_rural
                  LEFT JOIN korva_fin.cep cp ON cp.cep = pr.cep
                  LEFT JOIN korva_fin.cidade ci ON ci.codigo_cidade = cp.codigo_cidade
                  JOIN korva_mat.estado es ON es.uf = coalesce(ci.uf, ne.uf)
                 WHERE ne.codigo_empresa IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 1)
                   AND ne.data_livro BETWEEN mes.ini AND mes.fim
                   AND coalesce(ne.situacao, ' ') NOT IN ('C', 'R')
                   AND c.livro_fiscal = 1 AND coalesce(c.isenta_valor_contabil, 0) <> 1
                   AND (coalesce(t.base_calculo, 0) + coalesce(t.imposto_creditado, 0) <> 0
                        OR coalesce(ne.valor_total, 0) = 0)),
     itens AS (SELECT sum(CASE WHEN codigo_tipo_imposto = 11 AND codigo_tipo_tributacao = 1 THEN base_calculo END) AS i010,
                      sum(CASE WHEN codigo_tipo_imposto = 2 AND codigo_tipo_tributacao = 1 THEN imposto_creditado END) AS i030,
                      sum(CASE WHEN codigo_tipo_imposto = 1 AND codigo_tipo_tributacao = 5 THEN imposto_creditado END) AS i040
                 FROM linhas)
SELECT i010 AS item_010, 0 AS item_020, i030 AS item_030, i040 AS item_040, 0 AS item_050,
       coalesce(i010, 0) + coalesce(i030, 0) + coalesce(i040, 0) AS item_980,
       0 AS item_060, 0 AS item_070, 0 AS item_080, 0 AS item_090, 0 AS item_990
  FROM itens
