-- Register K220: reclassifications of the period between items that differ, ordered by day and
-- origin: production tables of operation 'C' (the order's product into the table item's product, the
-- weight of the item's entry batches, on the programming day) and closed product transformations (the
-- batches' weight on the closing day). The origin and destination quantities are the same.
SELECT 'K220' AS reg,
       to_char(r.data, 'DDMMYYYY') AS dt_mov,
       r.cod_item_ori,
       r.cod_item_dest,
       korva.efd_arredondado(r.qtd, 3) AS qtd_ori,
       korva.efd_arredondado(r.qtd, 3) AS qtd_dest,
       'P' AS tipo_material
  FROM (SELECT t.data_programacao AS data, substr(t.codigo_produto_ordem, 1, 60) AS cod_item_ori,
               substr(i.codigo_produto, 1, 60) AS cod_item_dest, sum(le.peso) AS qtd
          FROM korva_pcp.tabela_pcp t
          JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
          JOIN korva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
          JOIN korva_pcp.lote_entrada le ON le.id_tabela_pcp = t.id_tabela_pcp AND le.codigo_produto = i.codigo_produto
         WHERE t.operacao = 'C'
           AND t.codigo_produto_ordem IS NOT NULL
           AND t.data_programacao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
           AND l.codigo_empresa IN (SELECT korva_fis.efd_grupo_empresas(CAST(:codigo_empresa AS integer)))
         GROUP BY t.data_programacao, t.codigo_produto_ordem, i.codigo_produto
        UNION ALL
        SELECT CAST(tp.data_encerramento AS date), substr(tp.codigo_produto_origem, 1, 60),
               substr(tp.codigo_produto_destino, 1, 60), sum(tp.peso)
          FROM korva_pcp.transformacao_produto tp
         WHERE tp.situacao = 'F'
           AND CAST(tp.data_encerramento AS date) BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
           AND tp.codigo_empresa IN (SELECT korva_fis.efd_grupo_empresas(CAST(:codigo_empresa AS integer)))
         GROUP BY CAST(tp.data_encerramento AS date), tp.codigo_produto_origem, tp.codigo_produto_destino) r
 WHERE r.cod_item_ori <> r.cod_item_dest
   AND r.qtd > 0
 ORDER BY r.data, r.cod_item_ori COLLATE "C", r.cod_item_dest COLLATE "C"
