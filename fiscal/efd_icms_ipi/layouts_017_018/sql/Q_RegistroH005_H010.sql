-- Registers H005 and H010: the inventory at the base date (the rows of Q_FontesInventario), one H010
-- row per item, ownership and participant whose summed quantity is above 0, by item code, ownership
-- and participant.
-- QTD the summed quantity truncated to 3 decimals; VL_UNIT the highest unit value truncated to 6;
-- VL_ITEM QTD times VL_UNIT truncated to cents or, for saved rows, their summed item value; IND_PROP
-- that of the rows; COD_PART theirs, blank for own stock; COD_CTA codigo_conta_contabil, else "246";
-- VL_ITEM_IR VL_ITEM.
-- After VL_ITEM_IR, read and never written: valor_item (the item value), valor_total (the sum over
-- every row), id_participante (COD_PART as a number), dt_inv, descricao, tipo_material,
-- codigo_material and chave_h005 (the key of its H005 line).
WITH itens AS (
  /* inclui Q_FontesInventario */
), agrupados AS (
  SELECT i.cod_item, i.ind_prop, coalesce(i.cod_part, ' ') AS cod_part,
         max(i.descricao) AS descricao, max(btrim(i.unid)) AS unid,
         trunc(sum(i.qtd), 3) AS qtd, trunc(max(i.vl_unit), 6) AS vl_unit,
         sum(i.vl_item) AS vl_item_salvo,
         max(i.tipo_material) AS tipo_material, max(i.codigo_material) AS codigo_material
    FROM itens i
   GROUP BY i.cod_item, i.ind_prop, coalesce(i.cod_part, ' ')
  HAVING sum(i.qtd) > 0
), valores AS (
  SELECT a.*,
         coalesce(a.vl_item_salvo, trunc(a.qtd * coalesce(a.vl_unit, 0), 2)) AS valor_item
    FROM agrupados a
)
SELECT 'H010' AS reg,
       v.cod_item,
       coalesce(v.unid, ' ') AS unid,
       replace(to_char(v.qtd, 'FM9999999999990.000'), '.', ',') AS qtd,
       replace(to_char(coalesce(v.vl_unit, 0), 'FM9999999990.000000'), '.', ',') AS vl_unit,
       replace(to_char(trunc(v.valor_item, 2), 'FM9999999999999990.00'), '.', ',') AS vl_item,
       CAST(v.ind_prop AS varchar) AS ind_prop,
       CASE WHEN v.ind_prop = 0 THEN ' ' ELSE v.cod_part END AS cod_part,
       ' ' AS txt_compl,
       coalesce(nullif(btrim(CAST(:codigo_conta_contabil AS varchar)), ''), '246') AS cod_cta,
       replace(to_char(trunc(v.valor_item, 2), 'FM9999999999999990.00'), '.', ',') AS vl_item_ir,
       trunc(v.valor_item, 2) AS valor_item,
       CASE WHEN v.ind_prop <> 0 AND v.cod_part ~ '^[0-9]+$' THEN CAST(v.cod_part AS numeric) END AS id_participante,
       sum(trunc(v.valor_item, 2)) OVER () AS valor_total,
       to_char(CAST(:data_base AS date), 'DDMMYYYY') AS dt_inv,
       v.descricao,
       coalesce(v.tipo_material, CASE WHEN v.cod_item LIKE 'M%' THEN 'M' ELSE 'P' END) AS tipo_material,
       v.codigo_material,
       1 AS chave_h005
  FROM valores v
 ORDER BY chave_h005, v.cod_item COLLATE "C", v.ind_prop, v.cod_part COLLATE "C"
