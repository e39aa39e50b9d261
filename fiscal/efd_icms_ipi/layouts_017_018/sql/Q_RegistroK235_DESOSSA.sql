-- Register K235 from deboning: the produced quantity of the K230 line shared among the raw materials
-- weighed for it within the line's dates (korva_pcp.consumo_desossa_bloco_k), on tables that are not
-- joint production.
SELECT 'K235' AS reg,
       to_char(c.data, 'DDMMYYYY') AS dt_saida,
       substr(c.codigo_produto, 1, 60) AS cod_item,
       korva.efd_arredondado(c.quantidade, 3) AS qtd,
       ' ' AS cod_ins_subst,
       'P' AS tipo_material
  FROM korva_pcp.consumo_desossa_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                         CAST(:codigo_empresa AS integer), CAST(:codigo_produto AS varchar),
                                         CAST(:peso_produzido AS numeric), 0, NULL, CAST(:escopo_empresas AS integer)) c
 WHERE c.quantidade > 0
 ORDER BY c.codigo_produto COLLATE "C"
