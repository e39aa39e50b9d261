-- Register K260: reprocessing grouped like K230 and also per production table (COD_OP_OS), each
-- table keeping its own start. QTD_SAIDA the weight of the product's deboning weighings on the table,
-- else the produced quantity after leftovers. The handler before the open switches the fragments.
-- dt_inicio, dt_final, id_tabela_pcp and qtde_enc bind the K265 queries.
SELECT 'K260' AS reg,
       CAST(x.id_tabela_pcp AS varchar) AS cod_op_os,
       substr(x.codigo_produto, 1, 60) AS cod_item,
       /*CRITERIO-A(I)*/ to_char(min(x.inicio), 'DDMMYYYY') AS dt_saida, /*CRITERIO-A(F)*/
       /*CRITERIO-C(I)*/ to_char(x.inicio, 'DDMMYYYY') AS dt_saida, /*CRITERIO-C(F)*/
       korva.efd_arredondado(coalesce((SELECT sum(pd.peso) FROM korva_pec.pesagem_desossa pd
                                        WHERE pd.id_tabela_pcp = x.id_tabela_pcp
                                          AND pd.codigo_produto = x.codigo_produto),
                                      sum(x.quantidade) - sum(x.sobra)), 3) AS qtd_saida,
       /*CRITERIO-B(I)*/ CASE WHEN count(x.fim) = count(*) THEN to_char(max(x.fim), 'DDMMYYYY') END AS dt_ret, /*CRITERIO-B(F)*/
       /*CRITERIO-D(I)*/ to_char(x.fim, 'DDMMYYYY') AS dt_ret, /*CRITERIO-D(F)*/
       korva.efd_arredondado(sum(x.quantidade) - sum(x.sobra), 3) AS qtd_ret,
       x.cod_doc_op AS cod_doc_op,
       x.id_tabela_pcp AS id_tabela_pcp,
       /*CRITERIO-E(I)*/ min(x.inicio) AS dt_inicio, /*CRITERIO-E(F)*/
       /*CRITERIO-G(I)*/ x.inicio AS dt_inicio, /*CRITERIO-G(F)*/
       /*CRITERIO-F(I)*/ CASE WHEN count(x.fim) = count(*) THEN max(x.fim) ELSE CAST(:data_final AS date) END AS dt_final, /*CRITERIO-F(F)*/
       /*CRITERIO-H(I)*/ coalesce(x.fim, CAST(:data_final AS date)) AS dt_final, /*CRITERIO-H(F)*/
       sum(x.quantidade) - sum(x.sobra) AS qtde_enc
  FROM korva_pcp.producao_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                  CAST(:codigo_empresa AS integer), 'K260', CAST(:tipo_agrupamento AS integer),
                                  CAST(:escopo_empresas AS integer)) x
 GROUP BY x.codigo_produto, x.tipo_processo, x.ordem_custo, x.agrupamento, x.cod_doc_op, x.id_tabela_pcp
          /*CRITERIO-I(I)*/, x.inicio/*CRITERIO-I(F)*/ /*CRITERIO-J(I)*/, x.fim/*CRITERIO-J(F)*/
 ORDER BY 8, 4, 3
