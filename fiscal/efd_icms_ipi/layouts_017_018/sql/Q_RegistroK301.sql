-- Register K301: per product, the quantity that the joint production by other firms of K300's day
-- made, read in step with K300 by data_encerramento.
SELECT 'K301' AS reg,
       substr(x.codigo_produto, 1, 60) AS cod_item,
       korva.efd_arredondado(sum(x.quantidade), 3) AS qtd,
       x.data_encerramento
  FROM korva_pcp.producao_terceiros_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                            CAST(:codigo_empresa AS integer), 1, CAST(:escopo_empresas AS integer)) x
 GROUP BY x.data_encerramento, x.codigo_produto
 ORDER BY x.data_encerramento, 2
