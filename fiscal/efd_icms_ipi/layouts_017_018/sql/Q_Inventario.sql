-- The inventory the editor generates (into korva_fis.inventario_efd) or reads back: the sources of
-- Q_RegistroH005_H010 (stock of the company group's warehouses for ultimo_processamento 'N', the
-- saved rows of `empresa`, the period and data_base for 'S'), grouped by item code, description,
-- unit, warehouse, ownership and participant, by item code; only groups whose summed quantity is
-- above 0. The warehouse code is that of a warehouse with a related entity, else empty. QTD the sum
-- truncated to 3 decimals, VL_UNIT the highest unit value truncated to 6, VL_ITEM QTD times VL_UNIT
-- rounded to cents (for saved rows their summed total when present); Tipo and nome_entidade_terceiro
-- as in Q_InventarioEFD.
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
         CASE WHEN coalesce(a.id_entidade_relacionada, 0) <> 0 THEN a.codigo_almoxarifado END AS almoxarifado,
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
), agrupados AS (
  SELECT i.cod_item, substr(i.descricao, 1, 200) AS descricao, btrim(i.unid) AS unid, i.almoxarifado,
         i.ind_prop, i.cod_part,
         trunc(sum(i.qtd), 3) AS qtd, trunc(max(i.vl_unit), 6) AS vl_unit, sum(i.vl_item) AS vl_item_salvo
    FROM itens i
   GROUP BY i.cod_item, substr(i.descricao, 1, 200), btrim(i.unid), i.almoxarifado, i.ind_prop, i.cod_part
  HAVING sum(i.qtd) > 0
)
SELECT 'H010' AS reg,
       a.cod_item, a.descricao, a.unid, a.qtd, coalesce(a.vl_unit, 0) AS vl_unit,
       CASE WHEN CAST(:ultimo_processamento AS varchar) = 'S' AND a.vl_item_salvo IS NOT NULL THEN a.vl_item_salvo
            ELSE round(a.qtd * coalesce(a.vl_unit, 0), 2) END AS vl_item,
       a.almoxarifado AS codigo_almoxarifado, a.ind_prop, a.cod_part,
       CASE a.ind_prop WHEN 1 THEN 'Próprio Posse de Terceiro' WHEN 2 THEN 'Estoque de Terceiro' ELSE 'Próprio' END
         AS tipo,
       en.nome AS nome_entidade_terceiro
  FROM agrupados a
  LEFT JOIN korva_ven.entidade en ON CAST(en.id_entidade AS varchar) = a.cod_part
 ORDER BY a.cod_item COLLATE "C", a.ind_prop, a.cod_part COLLATE "C"
