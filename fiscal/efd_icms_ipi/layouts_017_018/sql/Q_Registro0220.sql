-- Register 0220, read in step with 0200 by cod_item: the units other than the item's inventory unit
-- in which the lines of its material in the item list of 0200 (korva_nfe.temp_itens_bloco0) were
-- issued and for which the material has a conversion (korva_mat.conversao_unidade). FAT_CONV the
-- largest factor (1 when empty); COD_BARRA the largest bar code of those lines: the note's GTIN unless
-- it reads "SEM GTIN", else the product's bar code when the material's bar-code standard is not "UI".
WITH itens AS (
  SELECT l.cod_item,
         (array_agg(l.codigo_material ORDER BY l.fonte, l.id_item_nota)
            FILTER (WHERE l.codigo_material IS NOT NULL))[1] AS material,
         (array_agg(l.unidade ORDER BY l.fonte, l.id_item_nota)
            FILTER (WHERE nullif(btrim(l.unidade), '') IS NOT NULL))[1] AS unidade
    FROM korva_nfe.temp_itens_bloco0 l
   GROUP BY l.cod_item
), estoque AS (
  SELECT i.cod_item, m.codigo_material, substr(btrim(coalesce(m.codigo_unidade_medida, i.unidade)), 1, 6) AS unid_inv
    FROM itens i
    LEFT JOIN korva_ven.produto p ON p.codigo_produto = i.cod_item
    JOIN korva_mat.material m ON m.codigo_material = coalesce(p.codigo_material, i.material)
), conversoes AS (
  SELECT l.codigo_material, btrim(l.unidade) AS unidade,
         coalesce(max(cu.fator_conversao), 1) AS fator,
         max(CASE WHEN nullif(btrim(l.gtin), '') IS NOT NULL AND upper(btrim(l.gtin)) <> 'SEM GTIN'
                  THEN btrim(l.gtin)
                  WHEN coalesce(m.padrao_codigo_barras, ' ') <> 'UI' THEN btrim(p.codigo_barras)
             END) AS cod_barra
    FROM korva_nfe.temp_itens_bloco0 l
    JOIN korva_mat.conversao_unidade cu
      ON cu.codigo_material = l.codigo_material AND cu.codigo_unidade_medida = btrim(l.unidade)
    JOIN korva_mat.material m ON m.codigo_material = l.codigo_material
    LEFT JOIN korva_ven.produto p ON p.codigo_produto = l.codigo_produto
   GROUP BY l.codigo_material, btrim(l.unidade)
)
SELECT '0220' AS reg,
       c.unidade AS unid_conv,
       replace(CAST(trim_scale(c.fator) AS varchar), '.', ',') AS fat_conv,
       coalesce(c.cod_barra, ' ') AS cod_barra,
       e.cod_item
  FROM estoque e
  JOIN conversoes c ON c.codigo_material = e.codigo_material
 WHERE c.unidade <> e.unid_inv
 ORDER BY e.cod_item COLLATE "C", 2
