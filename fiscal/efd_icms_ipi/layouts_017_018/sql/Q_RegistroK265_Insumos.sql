-- Register K265 from requisitions: as K235's, on the K260 line's production table.
SELECT 'K265' AS reg,
       'M' || CAST(c.codigo_material AS varchar) AS cod_item,
       korva.efd_arredondado(c.quantidade, 3) AS qtd_cons,
       '0' AS qtd_ret,
       'M' AS tipo_material,
       c.codigo_material,
       m.codigo_unidade_medida
  FROM korva_pcp.consumo_insumos_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                         CAST(:codigo_empresa AS integer), CAST(:codigo_produto AS varchar), 0,
                                         CAST(:id_tabela_pcp AS integer), CAST(:escopo_empresas AS integer)) c
  JOIN korva_mat.material m ON m.codigo_material = c.codigo_material
 ORDER BY c.data, c.codigo_material
