-- Register 0210: the components of an item's technical sheet, a component that has a sheet of its own
-- replaced by that sheet's items (one level), by-products ('G') left out. COD_ITEM_COMP is "M" and the
-- component's material code, for every component; QTD_COMP the summed quantity with six decimals,
-- divided by the product's net weight when the units differ and the weight is not 0; PERDA 0.
-- After the fields, read by the pre-pass that lists the components: codigo_material (the material
-- code), codigo_unidade_medida and tipo_item_pai (the 0200 item's type).
WITH itens AS (
  SELECT i.codigo_produto, i.codigo_material, i.quantidade
    FROM korva_pcp.ficha_tecnica f
    JOIN korva_pcp.ficha_tecnica_item i ON i.id_ficha_tecnica = f.id_ficha_tecnica
   WHERE f.codigo_produto = CAST(:codigo_produto AS varchar)
     AND coalesce(i.tipo, ' ') <> 'G'
     AND NOT EXISTS (SELECT 1 FROM korva_pcp.ficha_tecnica s WHERE s.codigo_produto = i.codigo_produto)
  UNION ALL
  SELECT si.codigo_produto, si.codigo_material, i.quantidade * si.quantidade
    FROM korva_pcp.ficha_tecnica f
    JOIN korva_pcp.ficha_tecnica_item i ON i.id_ficha_tecnica = f.id_ficha_tecnica
    JOIN korva_pcp.ficha_tecnica s ON s.codigo_produto = i.codigo_produto
    JOIN korva_pcp.ficha_tecnica_item si ON si.id_ficha_tecnica = s.id_ficha_tecnica
   WHERE f.codigo_produto = CAST(:codigo_produto AS varchar)
     AND coalesce(i.tipo, ' ') <> 'G' AND coalesce(si.tipo, ' ') <> 'G'
), componentes AS (
  SELECT m.codigo_material,
         m.codigo_unidade_medida,
         sum(i.quantidade) AS quantidade
    FROM itens i
    LEFT JOIN korva_ven.produto p ON p.codigo_produto = i.codigo_produto
    JOIN korva_mat.material m ON m.codigo_material = coalesce(p.codigo_material, i.codigo_material)
   GROUP BY 1, 2
)
SELECT '0210' AS reg,
       'M' || c.codigo_material AS cod_item_comp,
       replace(to_char(CASE WHEN c.codigo_unidade_medida <> pr.codigo_unidade_medida AND coalesce(pr.peso_liquido, 0) <> 0
                            THEN c.quantidade / pr.peso_liquido ELSE c.quantidade END,
                       'FM9999999990.000000'), '.', ',') AS qtd_comp,
       '0,0000' AS perda,
       c.codigo_material,
       c.codigo_unidade_medida,
       CAST(:tipo_item_pai AS varchar) AS tipo_item_pai
  FROM componentes c
  LEFT JOIN korva_ven.produto pr ON pr.codigo_produto = CAST(:codigo_produto AS varchar)
 ORDER BY ('M' || c.codigo_material) COLLATE "C"
