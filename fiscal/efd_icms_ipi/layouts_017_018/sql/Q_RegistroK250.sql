-- Register K250: production by other firms (korva_pcp.producao_terceiros_bloco_k, not joint), per
-- closing day and product. chave_producao (day and product) carries the K255 lines.
SELECT 'K250' AS reg,
       to_char(x.data_encerramento, 'DDMMYYYY') AS dt_prod,
       substr(x.codigo_produto, 1, 60) AS cod_item,
       korva.efd_arredondado(sum(x.quantidade), 3) AS qtd,
       x.data_encerramento,
       x.codigo_produto,
       CAST(to_char(x.data_encerramento, 'YYYYMMDD') || '|' || x.codigo_produto AS varchar) COLLATE "C" AS chave_producao
  FROM korva_pcp.producao_terceiros_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                            CAST(:codigo_empresa AS integer), 0, CAST(:escopo_empresas AS integer)) x
 GROUP BY x.data_encerramento, x.codigo_produto
 ORDER BY chave_producao
