-- Record 74: the stock of each product on the base date in the companies of the group that have sales
-- settings, valued at the company's stock price table; only products with a stock above 0.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa),
     estoques AS (
       SELECT p.codigo_produto, e.codigo_empresa,
              korva_mat.estoque_atual(p.codigo_material, CAST(:data_base AS date), e.codigo_empresa) AS quantidade,
              pkg_ajuste_preco_item.preco_calculado_data(e.tabela_preco_estoque, p.codigo_produto,
                                                         CAST(:data_base AS timestamp)) AS preco
         FROM korva_ven.parametros e
         JOIN korva_ven.produto p ON true
         JOIN korva_mat.material m ON m.codigo_material = p.codigo_material
        WHERE e.codigo_empresa IN (SELECT codigo_empresa FROM grupo))
SELECT '74' AS tipo, CAST(:data_base AS date) AS data_base, codigo_produto, quantidade,
       quantidade * coalesce(preco, 0) AS valor, '1' AS posse, '0' AS cnpj_possuidor, NULL AS ie_possuidor,
       NULL AS uf_possuidor, NULL AS brancos
  FROM estoques
 WHERE quantidade > 0
 ORDER BY codigo_produto COLLATE "C", codigo_empresa
