-- The inventory the editor generates (into korva_fis.inventario_efd) or reads back: the rows of
-- Q_FontesInventario (stock of the company group's warehouses for ultimo_processamento 'N', the
-- saved rows of `empresa`, the period and data_base for 'S'), grouped by item code, description,
-- unit, warehouse, ownership and participant, by item code; only groups whose summed quantity is
-- above 0. The warehouse code is that of a warehouse with a related entity, else empty. QTD the sum
-- truncated to 3 decimals, VL_UNIT the highest unit value truncated to 6, VL_ITEM QTD times VL_UNIT
-- rounded (corta_vl_item 1: cut) to cents (for saved rows their summed total when present); Tipo and
-- nome_entidade_terceiro as in Q_InventarioEFD. soma_almoxarifados 1 sums the warehouses of an item
-- into one row without warehouse code; 2 into one row per item, without ownership and participant.
WITH itens AS (
  /* inclui Q_FontesInventario */
), agrupados AS (
  SELECT i.cod_item, substr(i.descricao, 1, 200) AS descricao, btrim(i.unid) AS unid, i.almoxarifado,
         i.ind_prop, i.cod_part,
         trunc(sum(i.qtd), 3) AS qtd, trunc(max(i.vl_unit), 6) AS vl_unit, sum(i.vl_item) AS vl_item_salvo
    FROM (SELECT f.cod_item, f.descricao, f.unid, f.qtd, f.vl_unit, f.vl_item,
                 CASE WHEN CAST(:soma_almoxarifados AS integer) = 2 THEN 0 ELSE f.ind_prop END AS ind_prop,
                 CASE WHEN CAST(:soma_almoxarifados AS integer) = 2 THEN NULL ELSE f.cod_part END AS cod_part,
                 CASE WHEN CAST(:soma_almoxarifados AS integer) >= 1 THEN NULL ELSE f.almoxarifado END AS almoxarifado
            FROM itens f) i
   GROUP BY i.cod_item, substr(i.descricao, 1, 200), btrim(i.unid), i.almoxarifado, i.ind_prop, i.cod_part
  HAVING sum(i.qtd) > 0
)
SELECT 'H010' AS reg,
       a.cod_item, a.descricao, a.unid, a.qtd, coalesce(a.vl_unit, 0) AS vl_unit,
       CASE WHEN CAST(:ultimo_processamento AS varchar) = 'S' AND a.vl_item_salvo IS NOT NULL THEN a.vl_item_salvo
            WHEN CAST(:corta_vl_item AS integer) = 1 THEN trunc(a.qtd * coalesce(a.vl_unit, 0), 2)
            ELSE round(a.qtd * coalesce(a.vl_unit, 0), 2) END AS vl_item,
       a.almoxarifado AS codigo_almoxarifado, a.ind_prop, a.cod_part,
       CASE a.ind_prop WHEN 1 THEN 'Próprio Posse de Terceiro' WHEN 2 THEN 'Estoque de Terceiro' ELSE 'Próprio' END
         AS tipo,
       en.nome AS nome_entidade_terceiro
  FROM agrupados a
  LEFT JOIN korva_ven.entidade en ON CAST(en.id_entidade AS varchar) = a.cod_part
 ORDER BY a.cod_item COLLATE "C", a.ind_prop, a.cod_part COLLATE "C"
