-- Register K265 from deboning: as K235's, on the K260 line's production table; nothing returned.
SELECT 'K265' AS reg,
       substr(c.codigo_produto, 1, 60) AS cod_item,
       korva.efd_arredondado(c.quantidade, 3) AS qtd_cons,
       '0' AS qtd_ret,
       'P' AS tipo_material
  FROM korva_pcp.consumo_desossa_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                         CAST(:codigo_empresa AS integer), CAST(:codigo_produto AS varchar),
                                         CAST(:peso_produzido AS numeric), 0, CAST(:id_tabela_pcp AS integer),
                                         CAST(:escopo_empresas AS integer)) c
 WHERE c.quantidade > 0
 ORDER BY c.codigo_produto COLLATE "C"
