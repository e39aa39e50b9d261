-- Register K230: own production grouped into production documents (korva_pcp.producao_bloco_k),
-- by product, process, cost order and the grouping key; with tipo_agrupamento 0 one line per group
-- from its earliest start to its latest end (empty while one of its tables is open), otherwise also
-- per start and end. The handler before the open switches the fragments CRITERIO-A to CRITERIO-J.
-- dt_inicio, dt_final (the period end for an open order) and qtde_enc bind the K235 queries.
SELECT 'K230' AS reg,
       /*CRITERIO-A(I)*/ to_char(min(x.inicio), 'DDMMYYYY') AS dt_ini_op, /*CRITERIO-A(F)*/
       /*CRITERIO-C(I)*/ to_char(x.inicio, 'DDMMYYYY') AS dt_ini_op, /*CRITERIO-C(F)*/
       /*CRITERIO-B(I)*/ CASE WHEN count(x.fim) = count(*) THEN to_char(max(x.fim), 'DDMMYYYY') END AS dt_fin_op, /*CRITERIO-B(F)*/
       /*CRITERIO-D(I)*/ to_char(x.fim, 'DDMMYYYY') AS dt_fin_op, /*CRITERIO-D(F)*/
       x.cod_doc_op AS cod_doc_op,
       substr(x.codigo_produto, 1, 60) AS cod_item,
       korva.efd_arredondado(sum(x.quantidade) - sum(x.sobra), 3) AS qtd_enc,
       /*CRITERIO-E(I)*/ min(x.inicio) AS dt_inicio, /*CRITERIO-E(F)*/
       /*CRITERIO-G(I)*/ x.inicio AS dt_inicio, /*CRITERIO-G(F)*/
       /*CRITERIO-F(I)*/ CASE WHEN count(x.fim) = count(*) THEN max(x.fim) ELSE CAST(:data_final AS date) END AS dt_final, /*CRITERIO-F(F)*/
       /*CRITERIO-H(I)*/ coalesce(x.fim, CAST(:data_final AS date)) AS dt_final, /*CRITERIO-H(F)*/
       sum(x.quantidade) - sum(x.sobra) AS qtde_enc
  FROM korva_pcp.producao_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                  CAST(:codigo_empresa AS integer), 'K230', CAST(:tipo_agrupamento AS integer),
                                  CAST(:escopo_empresas AS integer)) x
 GROUP BY x.codigo_produto, x.tipo_processo, x.ordem_custo, x.agrupamento, x.cod_doc_op
          /*CRITERIO-I(I)*/, x.inicio/*CRITERIO-I(F)*/ /*CRITERIO-J(I)*/, x.fim/*CRITERIO-J(F)*/
 ORDER BY 4, 2, 5
