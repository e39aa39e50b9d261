-- Registers H005 and H010: the inventory at the base date, one H010 row per item, ownership and
-- participant whose summed quantity is above 0, by item code, ownership and participant.
-- ultimo_processamento 'N': the stock of the company group's warehouses (one row per material and
-- warehouse with a balance, korva_mat.estoque_atual_almoxarifado at data_base), of materials of a
-- family printed in the inventory, not of direct application and whose situation is not `situacao`:
--   main products of finished-goods materials ('P'), the product code, valued by `custo` (0 product
--   cost, 1 weighted average cost, 2 the price of table sequencial_tabela_preco, 3 the last entry),
--   rounded to 2 decimals;
--   materials ('M'), "M" and the material code, at the average cost or, when that is 0, the
--   material's market cost, rounded to 6 decimals.
-- ultimo_processamento 'S': the rows the inventory editor saved for `empresa`, the period and data_base.
-- QTD the summed quantity truncated to 3 decimals; VL_UNIT the highest unit value truncated to 6;
-- VL_ITEM QTD times VL_UNIT truncated to cents or, for saved rows, their summed item value; IND_PROP
-- the warehouse's TERCEIROS (0 own); COD_PART the related entity of a warehouse of others; COD_CTA
-- codigo_conta_contabil, else "246"; VL_ITEM_IR VL_ITEM.
-- After VL_ITEM_IR, read and never written: valor_item (the item value), valor_total (the sum over
-- every row), id_participante (COD_PART as a number), dt_inv, descricao, tipo_material,
-- codigo_material and chave_h005 (the key of its H005 line).
WITH grupo AS (
  SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa
), saldos AS (
  SELECT DISTINCT e.codigo_material, e.id_almoxarifado
    FROM korva_mat.estoque e
    JOIN korva_mat.almoxarifado a ON a.id_almoxarifado = e.id_almoxarifado
   WHERE a.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND e.data <= CAST(:data_base AS date)
     AND CAST(:ultimo_processamento AS varchar) = 'N'
), estoque AS (
  SELECT s.codigo_material, a.id_almoxarifado, a.codigo_empresa,
         coalesce(a.terceiros, 0) AS ind_prop,
         CASE WHEN coalesce(a.terceiros, 0) <> 0 AND coalesce(a.id_entidade_relacionada, 0) > 0
              THEN CAST(a.id_entidade_relacionada AS varchar) END AS cod_part,
         m.tipo_material, m.nome, m.codigo_unidade_medida, m.custo_mercado,
         korva_mat.estoque_atual_almoxarifado(s.codigo_material, a.id_almoxarifado,
                                              CAST(:data_base AS timestamp)) AS qtd
    FROM saldos s
    JOIN korva_mat.almoxarifado a ON a.id_almoxarifado = s.id_almoxarifado
    JOIN korva_mat.material m ON m.codigo_material = s.codigo_material
    JOIN korva_mat.familia f ON f.codigo_familia = m.codigo_familia
   WHERE f.imprime_inventario = 1
     AND coalesce(m.aplicacao_direta, 0) <> 1
     AND m.situacao IS DISTINCT FROM CAST(:situacao AS varchar)
), itens AS (
  SELECT p.codigo_produto AS cod_item, p.descricao, e.codigo_unidade_medida AS unid, e.qtd,
         round(coalesce(CASE CAST(:custo AS integer)
                          WHEN 0 THEN pkg_custo_produto.custo_produto(p.codigo_produto, CAST(:data_base AS timestamp),
                                                                     e.id_almoxarifado)
                          WHEN 1 THEN korva_mat.custo_medio(e.codigo_material, CAST(:data_base AS timestamp),
                                                            e.codigo_empresa)
                          WHEN 2 THEN pkg_ajuste_preco_item.preco_calculado_data(
                                        CAST(:sequencial_tabela_preco AS numeric), p.codigo_produto,
                                        CAST(:data_base AS timestamp))
                          ELSE korva_mat.f_valor_ultima_entrada(e.codigo_material, CAST(:data_base AS timestamp))
                        END, 0), 2) AS vl_unit,
         CAST(NULL AS numeric) AS vl_item, e.ind_prop, e.cod_part, e.tipo_material, e.codigo_material
    FROM estoque e
    JOIN korva_ven.produto p ON p.codigo_material = e.codigo_material AND p.principal = 1
   WHERE e.tipo_material = 'P'
  UNION ALL
  SELECT 'M' || e.codigo_material, e.nome, e.codigo_unidade_medida, e.qtd,
         round(CASE WHEN coalesce(korva_mat.custo_medio(e.codigo_material, CAST(:data_base AS timestamp),
                                                        e.codigo_empresa), 0) = 0
                    THEN coalesce(e.custo_mercado, 0)
                    ELSE korva_mat.custo_medio(e.codigo_material, CAST(:data_base AS timestamp), e.codigo_empresa)
               END, 6),
         NULL, e.ind_prop, e.cod_part, e.tipo_material, e.codigo_material
    FROM estoque e
   WHERE e.tipo_material = 'M'
  UNION ALL
  SELECT i.cod_item, i.descricao, i.unid, i.qtd, i.vl_unit, i.vl_item, coalesce(i.ind_prop, 0),
         nullif(btrim(i.cod_part), ''), m.tipo_material, m.codigo_material
    FROM korva_fis.inventario_efd i
    LEFT JOIN korva_mat.material m
      ON i.cod_item LIKE 'M%' AND CAST(m.codigo_material AS varchar) = substr(i.cod_item, 2)
   WHERE CAST(:ultimo_processamento AS varchar) = 'S'
     AND i.empresa = CAST(:empresa AS varchar)
     AND i.data_inicial = CAST(:data_inicial AS date)
     AND i.data_final = CAST(:data_final AS date)
     AND i.data_base = CAST(:data_base AS date)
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
