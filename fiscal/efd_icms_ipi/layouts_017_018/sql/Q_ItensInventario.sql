-- The items the inventory editor's code cell offers: one row per material and product (materials
-- outer-joined to their products): "M" and the material code for materials of type 'M' or 'S', else
-- the main product's code, with its description and unit. Narrowed to one code by cod_item (Null
-- lists every item).
SELECT x.codigo AS "Código", x.descricao AS "Descrição", x.unidade AS "Unidade Medida"
  FROM (SELECT CASE WHEN m.tipo_material IN ('M', 'S') THEN 'M' || m.codigo_material ELSE p.codigo_produto END
                 AS codigo,
               CASE WHEN m.tipo_material IN ('M', 'S') THEN m.nome ELSE coalesce(p.descricao, m.nome) END AS descricao,
               CASE WHEN m.tipo_material IN ('M', 'S') THEN m.codigo_unidade_medida
                    ELSE coalesce(p.codigo_unidade_medida, m.codigo_unidade_medida) END AS unidade
          FROM korva_mat.material m
          LEFT JOIN korva_ven.produto p ON p.codigo_material = m.codigo_material AND p.principal = 1) x
 WHERE x.codigo IS NOT NULL
   AND (CAST(:cod_item AS varchar) IS NULL OR x.codigo = CAST(:cod_item AS varchar))
 ORDER BY x.codigo COLLATE "C"
