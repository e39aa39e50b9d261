-- The item rows the inventory is made of, before they are grouped (Q_Inventario, Q_RegistroH005_H010).
-- ultimo_processamento 'N': the stock of the company group's warehouses (estoque_so_empresa 1: of the
-- company's own warehouses alone), one row per material and
-- warehouse with a balance (korva_mat.estoque_atual_almoxarifado at data_base), of materials of a family
-- printed in the inventory, not of direct application and whose situation is not `situacao`:
--   main products of finished-goods materials ('P'), the product code, valued by `custo` (0 product
--   cost, 1 weighted average cost, 2 the price of table sequencial_tabela_preco, 3 the last entry),
--   rounded to 2 decimals;
--   materials ('M'), "M" and the material code, at the average cost or, when that is 0, the
--   material's market cost, rounded to 6 decimals;
--   vl_item empty, almoxarifado the warehouse's code when it has a related entity, ind_prop the
--   warehouse's TERCEIROS (0 own), cod_part the related entity of a warehouse of others
--   (todos_almoxarifados 1: every warehouse's code, and its related entity whoever owns the stock).
-- ultimo_processamento 'S': the rows the inventory editor saved for `empresa`, the period and data_base.
WITH grupo AS (
  SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                          1 - CAST(:estoque_so_empresa AS integer)) AS codigo_empresa
), saldos AS (
  SELECT DISTINCT e.codigo_material, e.id_almoxarifado
    FROM korva_mat.estoque e
    JOIN korva_mat.almoxarifado a ON a.id_almoxarifado = e.id_almoxarifado
   WHERE a.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND e.data <= CAST(:data_base AS date)
     AND CAST(:ultimo_processamento AS varchar) = 'N'
), estoque AS (
  SELECT s.codigo_material, a.id_almoxarifado, a.codigo_empresa,
         CASE WHEN coalesce(a.id_entidade_relacionada, 0) <> 0 OR CAST(:todos_almoxarifados AS integer) = 1
              THEN a.codigo_almoxarifado END AS almoxarifado,
         coalesce(a.terceiros, 0) AS ind_prop,
         CASE WHEN (coalesce(a.terceiros, 0) <> 0 OR CAST(:todos_almoxarifados AS integer) = 1)
               AND coalesce(a.id_entidade_relacionada, 0) > 0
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
)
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
       CAST(NULL AS numeric) AS vl_item, e.almoxarifado, e.ind_prop, e.cod_part, e.tipo_material, e.codigo_material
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
       NULL, e.almoxarifado, e.ind_prop, e.cod_part, e.tipo_material, e.codigo_material
  FROM estoque e
 WHERE e.tipo_material = 'M'
UNION ALL
SELECT i.cod_item, i.descricao, i.unid, i.qtd, i.vl_unit, i.vl_item, nullif(btrim(i.codigo_almoxarifado), ''),
       coalesce(i.ind_prop, 0),
       nullif(btrim(i.cod_part), ''), m.tipo_material, m.codigo_material
  FROM korva_fis.inventario_efd i
  LEFT JOIN korva_mat.material m
    ON i.cod_item LIKE 'M%' AND CAST(m.codigo_material AS varchar) = substr(i.cod_item, 2)
 WHERE CAST(:ultimo_processamento AS varchar) = 'S'
   AND i.empresa = CAST(:empresa AS varchar)
   AND i.data_inicial = CAST(:data_inicial AS date)
   AND i.data_final = CAST(:data_final AS date)
   AND i.data_base = CAST(:data_base AS date)
