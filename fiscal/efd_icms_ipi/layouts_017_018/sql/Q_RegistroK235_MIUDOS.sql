-- Register K235 from offal by slaughter yield (korva_pcp.consumo_miudos_bloco_k) for the K230 line's
-- item and quantity; ordered by date and item.
SELECT 'K235' AS reg,
       to_char(c.data, 'DDMMYYYY') AS dt_saida,
       substr(c.codigo_produto, 1, 60) AS cod_item,
       korva.efd_arredondado(c.quantidade, 3) AS qtd,
       ' ' AS cod_ins_subst,
       'P' AS tipo_material
  FROM korva_pcp.consumo_miudos_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                        CAST(:codigo_empresa AS integer), CAST(:codigo_produto AS varchar),
                                        CAST(:peso_produzido AS numeric), CAST(:escopo_empresas AS integer)) c
 WHERE c.quantidade > 0
 ORDER BY c.data, c.codigo_produto COLLATE "C"
