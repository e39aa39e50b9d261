-- Register K200: the stock at the period end of every material of the stocked EFD item types with a
-- balance in a warehouse of the company group. The item is the material's main product when the
-- material is of a finished product, else "M" and the material code; summed per item, stock indicator
-- (the warehouse's terceiros) and participant (the warehouse's related entity, blank for own stock).
-- The columns after cod_part feed block 0 (the pre-pass).
SELECT 'K200' AS reg,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS dt_est,
       s.cod_item,
       korva.efd_arredondado(sum(s.qtd), 3) AS qtd,
       s.ind_est,
       s.cod_part,
       s.id_entidade,
       s.codigo_material,
       s.codigo_unidade_medida,
       s.tipo_material
  FROM (SELECT substr(coalesce(p.codigo_produto, 'M' || CAST(m.codigo_material AS varchar)), 1, 60) AS cod_item,
               CAST(coalesce(a.terceiros, 0) AS varchar) AS ind_est,
               CASE WHEN coalesce(a.terceiros, 0) = 0 THEN ' '
                    ELSE coalesce(CAST(a.id_entidade_relacionada AS varchar), ' ') END AS cod_part,
               CASE WHEN coalesce(a.terceiros, 0) = 0 THEN 0 ELSE coalesce(a.id_entidade_relacionada, 0) END AS id_entidade,
               m.codigo_material,
               coalesce(p.codigo_unidade_medida, m.codigo_unidade_medida) AS codigo_unidade_medida,
               CASE WHEN p.codigo_produto IS NULL THEN 'M' ELSE 'P' END AS tipo_material,
               sal.peso AS qtd
          FROM korva_mat.almoxarifado a
          JOIN korva_mat.estoque e ON e.id_almoxarifado = a.id_almoxarifado
                                  AND e.data <= CAST(:data_final AS date)
          JOIN korva_mat.material m ON m.codigo_material = e.codigo_material
          LEFT JOIN korva_ven.produto p ON m.tipo_material = 'P' AND p.codigo_material = m.codigo_material
                                       AND p.principal = 1
          CROSS JOIN LATERAL pkg_saldo_estoque.ppl_saldo_estoque_atual(a.codigo_empresa, a.id_almoxarifado,
                                                                        m.codigo_material,
                                                                        CAST(:data_final AS timestamp)) sal
         WHERE a.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                            CAST(:escopo_empresas AS integer)))
           AND m.tipo_item_efd IN ('00', '01', '02', '03', '04', '05', '06', '10')
           AND e.data = (SELECT max(e2.data) FROM korva_mat.estoque e2
                          WHERE e2.codigo_material = e.codigo_material AND e2.id_almoxarifado = e.id_almoxarifado
                            AND e2.data <= CAST(:data_final AS date))) s
 GROUP BY s.cod_item, s.ind_est, s.cod_part, s.id_entidade, s.codigo_material, s.codigo_unidade_medida, s.tipo_material
HAVING sum(s.qtd) > 0
 ORDER BY s.cod_item COLLATE "C", s.ind_est, s.cod_part
