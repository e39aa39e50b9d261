-- Register K291: the items of the joint-production documents of K290, read in step with them by
-- chave_op (built as K290 builds it). QTD the produced quantity before leftovers as a plain number
-- (qtd_decimal the same with three decimals, for a layout that writes it so); qtde_enc after them.
-- dt_inicio and dt_final are the document's. The handler before the open switches the fragments.
SELECT 'K291' AS reg,
       substr(x.codigo_produto, 1, 60) AS cod_item,
       korva.efd_numero(sum(x.quantidade)) AS qtd,
       CAST(x.cod_doc_op || '|' || x.tipo_processo || '|'
            /*CRITERIO-A(I)*/ || to_char(min(min(x.inicio)) OVER w, 'DDMMYYYY') /*CRITERIO-A(F)*/
            /*CRITERIO-C(I)*/ || to_char(x.inicio, 'DDMMYYYY') /*CRITERIO-C(F)*/
            || '|'
            /*CRITERIO-B(I)*/ || coalesce(CASE WHEN sum(count(x.fim)) OVER w = sum(count(*)) OVER w THEN to_char(max(max(x.fim)) OVER w, 'DDMMYYYY') END, '') /*CRITERIO-B(F)*/
            /*CRITERIO-D(I)*/ || coalesce(to_char(x.fim, 'DDMMYYYY'), '') /*CRITERIO-D(F)*/
            AS varchar) COLLATE "C" AS chave_op,
       x.cod_doc_op AS cod_doc_op,
       sum(x.quantidade) - sum(x.sobra) AS qtde_enc,
       korva.efd_arredondado(sum(x.quantidade), 3) AS qtd_decimal
  FROM korva_pcp.producao_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                  CAST(:codigo_empresa AS integer), 'K290', CAST(:tipo_agrupamento AS integer),
                                  CAST(:escopo_empresas AS integer)) x
 GROUP BY x.codigo_produto, x.tipo_processo, x.ordem_custo, x.agrupamento, x.cod_doc_op
          /*CRITERIO-I(I)*/, x.inicio/*CRITERIO-I(F)*/ /*CRITERIO-J(I)*/, x.fim/*CRITERIO-J(F)*/
WINDOW w AS (PARTITION BY x.tipo_processo, x.ordem_custo, x.agrupamento, x.cod_doc_op
             /*CRITERIO-I(I)*/, x.inicio/*CRITERIO-I(F)*/ /*CRITERIO-J(I)*/, x.fim/*CRITERIO-J(F)*/)
 ORDER BY chave_op, cod_item
