-- Register K290: the joint-production documents, grouped by process, cost order and the grouping key
-- (not by product). chave_op (document, process, start and end texts) orders the lines and carries
-- their K291 items; dt_inicio and dt_final bind the K292 queries. The handler before the open
-- switches the fragments.
SELECT 'K290' AS reg,
       /*CRITERIO-A(I)*/ to_char(min(x.inicio), 'DDMMYYYY') AS dt_ini_op, /*CRITERIO-A(F)*/
       /*CRITERIO-C(I)*/ to_char(x.inicio, 'DDMMYYYY') AS dt_ini_op, /*CRITERIO-C(F)*/
       /*CRITERIO-B(I)*/ CASE WHEN count(x.fim) = count(*) THEN to_char(max(x.fim), 'DDMMYYYY') END AS dt_fin_op, /*CRITERIO-B(F)*/
       /*CRITERIO-D(I)*/ to_char(x.fim, 'DDMMYYYY') AS dt_fin_op, /*CRITERIO-D(F)*/
       x.cod_doc_op AS cod_doc_op,
       /*CRITERIO-E(I)*/ min(x.inicio) AS dt_inicio, /*CRITERIO-E(F)*/
       /*CRITERIO-G(I)*/ x.inicio AS dt_inicio, /*CRITERIO-G(F)*/
       /*CRITERIO-F(I)*/ CASE WHEN count(x.fim) = count(*) THEN max(x.fim) ELSE CAST(:data_final AS date) END AS dt_final, /*CRITERIO-F(F)*/
       /*CRITERIO-H(I)*/ coalesce(x.fim, CAST(:data_final AS date)) AS dt_final, /*CRITERIO-H(F)*/
       CAST(x.cod_doc_op || '|' || x.tipo_processo || '|'
            /*CRITERIO-A(I)*/ || to_char(min(x.inicio), 'DDMMYYYY') /*CRITERIO-A(F)*/
            /*CRITERIO-C(I)*/ || to_char(x.inicio, 'DDMMYYYY') /*CRITERIO-C(F)*/
            || '|'
            /*CRITERIO-B(I)*/ || coalesce(CASE WHEN count(x.fim) = count(*) THEN to_char(max(x.fim), 'DDMMYYYY') END, '') /*CRITERIO-B(F)*/
            /*CRITERIO-D(I)*/ || coalesce(to_char(x.fim, 'DDMMYYYY'), '') /*CRITERIO-D(F)*/
            AS varchar) COLLATE "C" AS chave_op
  FROM korva_pcp.producao_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                  CAST(:codigo_empresa AS integer), 'K290', CAST(:tipo_agrupamento AS integer),
                                  CAST(:escopo_empresas AS integer)) x
 GROUP BY x.tipo_processo, x.ordem_custo, x.agrupamento, x.cod_doc_op
          /*CRITERIO-I(I)*/, x.inicio/*CRITERIO-I(F)*/ /*CRITERIO-J(I)*/, x.fim/*CRITERIO-J(F)*/
 ORDER BY chave_op
