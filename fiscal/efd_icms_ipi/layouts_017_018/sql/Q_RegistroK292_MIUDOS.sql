-- Register K292 from offal by slaughter yield: for each item of the K290 line's document (its K291
-- lines, with their quantity after leftovers), the rule of K235 (korva_pcp.consumo_miudos_bloco_k)
-- within the line's dates; ordered by the K291 item, then the consumed item.
SELECT 'K292' AS reg,
       substr(c.codigo_produto, 1, 60) AS cod_item,
       korva.efd_arredondado(c.quantidade, 3) AS qtd,
       'P' AS tipo_material
  FROM (SELECT x.codigo_produto, sum(x.quantidade) - sum(x.sobra) AS qtde_enc
          FROM korva_pcp.producao_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                          CAST(:codigo_empresa AS integer), 'K290', CAST(:tipo_agrupamento AS integer),
                                          CAST(:escopo_empresas AS integer)) x
         WHERE x.cod_doc_op = CAST(:cod_doc_op AS varchar)
           AND x.inicio >= CAST(:dt_inicio AS date)
           AND coalesce(x.fim, CAST(:data_final AS date)) <= CAST(:dt_final AS date)
         GROUP BY x.codigo_produto) i
  CROSS JOIN LATERAL korva_pcp.consumo_miudos_bloco_k(CAST(:dt_inicio AS date), CAST(:dt_final AS date),
                                                      CAST(:codigo_empresa AS integer), i.codigo_produto,
                                                      i.qtde_enc, CAST(:escopo_empresas AS integer)) c
 WHERE c.quantidade > 0
 ORDER BY i.codigo_produto COLLATE "C", c.codigo_produto COLLATE "C"
