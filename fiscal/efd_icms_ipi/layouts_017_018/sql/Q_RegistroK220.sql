-- Register K220: reclassifications of the period between items that differ, ordered by day and
-- origin, of five kinds: the components of incoming note items (the note item's product into the
-- component's product, the component's stock movement, on the entry day); the raw materials of a
-- stock settlement of a slaughter-batch price (per price and day, the material leaving into the
-- material entering, the entering quantity, both as "M" codes); dispatched batches of another
-- product than the order item's (the batches' weight, on the product account day); production
-- tables of operation 'C' (the order's product into the table item's product, the weight of the
-- item's entry batches, on the programming day); closed product transformations (the batches' weight
-- on the closing day). The origin and destination quantities are the same. Materials of the
-- destinations (and of both sides of a settlement) of the stocked EFD item types only. The material
-- codes and units of the "M" items are for block 0. Only the first fontes_k220 of the five kinds (an
-- older layout reads fewer).
SELECT 'K220' AS reg,
       to_char(r.data, 'DDMMYYYY') AS dt_mov,
       r.cod_item_ori,
       r.cod_item_dest,
       korva.efd_arredondado(r.qtd, 3) AS qtd_ori,
       korva.efd_arredondado(r.qtd, 3) AS qtd_dest,
       r.tipo_material,
       r.codigo_material_ori,
       r.codigo_material_dest,
       (SELECT m.codigo_unidade_medida FROM korva_mat.material m WHERE m.codigo_material = r.codigo_material_ori)
         AS codigo_unidade_medida_ori,
       (SELECT m.codigo_unidade_medida FROM korva_mat.material m WHERE m.codigo_material = r.codigo_material_dest)
         AS codigo_unidade_medida_dest
  FROM (SELECT e.data_saida_entrada AS data, substr(coalesce(e.codigo_produto, po.codigo_produto), 1, 60) AS cod_item_ori,
               substr(pd.codigo_produto, 1, 60) AS cod_item_dest, sum(cce.quantidade) AS qtd, 'P' AS tipo_material,
               CAST(NULL AS integer) AS codigo_material_ori, CAST(NULL AS integer) AS codigo_material_dest
          FROM korva_mat.item_entrada_composto ic
          JOIN korva_fis.v_nota_entrada_icms e ON e.id_item_nota = ic.id_item_nota
          LEFT JOIN korva_ven.produto po ON po.codigo_material = e.codigo_material AND po.principal = 1
          JOIN korva_ven.produto pd ON pd.codigo_material = ic.codigo_material AND pd.principal = 1
          JOIN korva_mat.material md ON md.codigo_material = ic.codigo_material
          JOIN korva_mat.conta_corrente_estoque cce ON cce.sequencial_material = ic.sequencial_estoque
         WHERE e.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
           AND e.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                            CAST(:escopo_empresas AS integer)))
           AND md.tipo_item_efd IN ('00', '01', '02', '03', '04', '05', '10')
         GROUP BY e.data_saida_entrada, coalesce(e.codigo_produto, po.codigo_produto), pd.codigo_produto
        UNION ALL
        SELECT a.dia, 'M' || CAST(a.origem AS varchar), 'M' || CAST(a.destino AS varchar), sum(a.qtd), 'M',
               a.origem, a.destino
          FROM (SELECT CAST(cce.data_saldo AS date) AS dia,
                       max(CASE WHEN cce.operacao = 'S' THEN cce.codigo_material END) AS origem,
                       max(CASE WHEN cce.operacao = 'E' THEN cce.codigo_material END) AS destino,
                       sum(CASE WHEN cce.operacao = 'E' THEN cce.quantidade ELSE 0 END) AS qtd
                  FROM korva_mat.conta_corrente_estoque cce
                  JOIN korva_mat.material m ON m.codigo_material = cce.codigo_material
                  JOIN korva_mat.almoxarifado al ON al.id_almoxarifado = cce.id_almoxarifado
                 WHERE cce.id_acerto IS NOT NULL
                   AND cce.id_lote_abate_preco IS NOT NULL
                   AND m.tipo_item_efd IN ('00', '01', '02', '03', '04', '05', '10')
                   AND CAST(cce.data_saldo AS date) BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
                   AND al.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                                     CAST(:escopo_empresas AS integer)))
                 GROUP BY cce.id_lote_abate_preco, CAST(cce.data_saldo AS date)) a
         WHERE a.origem IS NOT NULL AND a.destino IS NOT NULL
         GROUP BY a.dia, a.origem, a.destino
        UNION ALL
        SELECT CAST(cp.data AS date), substr(l.codigo_produto, 1, 60), substr(cp.codigo_produto, 1, 60), sum(l.peso), 'P', NULL, NULL
          FROM korva_ven.item_pedido ip
          JOIN korva_ven.conta_corrente_produto cp ON cp.id_conta_corrente_produto = ip.seq_conta_corrente_entrada
          JOIN korva_ven.item_pedido_lote l ON l.id_item_pedido = ip.id_item_pedido
          JOIN korva_ven.produto pd ON pd.codigo_produto = cp.codigo_produto
          JOIN korva_mat.material md ON md.codigo_material = pd.codigo_material
         WHERE CAST(cp.data AS date) BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
           AND ip.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                             CAST(:escopo_empresas AS integer)))
           AND md.tipo_item_efd IN ('00', '01', '02', '03', '04', '05', '10')
         GROUP BY CAST(cp.data AS date), l.codigo_produto, cp.codigo_produto
        UNION ALL
        SELECT t.data_programacao, substr(t.codigo_produto_ordem, 1, 60), substr(i.codigo_produto, 1, 60), sum(le.peso), 'P', NULL, NULL
          FROM korva_pcp.tabela_pcp t
          JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
          JOIN korva_pcp.item_tabela_pcp i ON i.id_tabela_pcp = t.id_tabela_pcp
          JOIN korva_pcp.lote_entrada le ON le.id_tabela_pcp = t.id_tabela_pcp AND le.codigo_produto = i.codigo_produto
         WHERE CAST(:fontes_k220 AS integer) >= 4
           AND t.operacao = 'C'
           AND t.codigo_produto_ordem IS NOT NULL
           AND t.data_programacao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
           AND l.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                            CAST(:escopo_empresas AS integer)))
         GROUP BY t.data_programacao, t.codigo_produto_ordem, i.codigo_produto
        UNION ALL
        SELECT CAST(tp.data_encerramento AS date), substr(tp.codigo_produto_origem, 1, 60),
               substr(tp.codigo_produto_destino, 1, 60), sum(tp.peso), 'P', NULL, NULL
          FROM korva_pcp.transformacao_produto tp
         WHERE CAST(:fontes_k220 AS integer) >= 5
           AND tp.situacao = 'F'
           AND CAST(tp.data_encerramento AS date) BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
           AND tp.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                             CAST(:escopo_empresas AS integer)))
         GROUP BY CAST(tp.data_encerramento AS date), tp.codigo_produto_origem, tp.codigo_produto_destino) r
 WHERE r.cod_item_ori <> r.cod_item_dest
   AND r.qtd > 0
 ORDER BY r.data, r.cod_item_ori COLLATE "C", r.cod_item_dest COLLATE "C"
