-- Register K235 from hanging quarters: the species' product of the quarters made into batches of the
-- K230 line's item within its dates, on tables that are not joint production.
SELECT 'K235' AS reg,
       to_char(c.data, 'DDMMYYYY') AS dt_saida,
       substr(c.codigo_produto, 1, 60) AS cod_item,
       korva.efd_arredondado(c.quantidade, 3) AS qtd,
       ' ' AS cod_ins_subst,
       'P' AS tipo_material
  FROM korva_pcp.consumo_tendal_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                        CAST(:codigo_produto AS varchar), 0, NULL) c
 WHERE c.quantidade > 0
 ORDER BY c.codigo_produto COLLATE "C"
