-- Register K235 from requisitions: the materials served for the K230 line's item within its dates on
-- tables that are not joint production, as "M" codes; ordered by date. The columns after
-- cod_ins_subst feed block 0 (the pre-pass).
SELECT 'K235' AS reg,
       to_char(c.data, 'DDMMYYYY') AS dt_saida,
       'M' || CAST(c.codigo_material AS varchar) AS cod_item,
       korva.efd_arredondado(c.quantidade, 3) AS qtd,
       ' ' AS cod_ins_subst,
       'M' AS tipo_material,
       c.codigo_material,
       m.codigo_unidade_medida
  FROM korva_pcp.consumo_insumos_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                         CAST(:codigo_empresa AS integer), CAST(:codigo_produto AS varchar), 0, NULL,
                                         CAST(:escopo_empresas AS integer)) c
  JOIN korva_mat.material m ON m.codigo_material = c.codigo_material
 ORDER BY c.data, c.codigo_material
