-- Register K292 from hanging quarters: the quarters made within the K290 line's dates into batches of
-- items of its K291 lines (scratch key 92) on the joint-production tables of its document, summed
-- per species' product.
WITH tabelas AS (
  SELECT DISTINCT x.id_tabela_pcp
    FROM korva_pcp.producao_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                      CAST(:codigo_empresa AS integer), 'K290', CAST(:tipo_agrupamento AS integer),
                                      CAST(:escopo_empresas AS integer)) x
   WHERE x.cod_doc_op = CAST(:cod_doc_op AS varchar)
     AND x.inicio >= CAST(:dt_inicio AS date)
     AND coalesce(x.fim, CAST(:data_final AS date)) <= CAST(:dt_final AS date))
SELECT 'K292' AS reg,
       substr(eg.codigo_produto, 1, 60) AS cod_item,
       korva.efd_arredondado(sum(le.peso), 3) AS qtd,
       'P' AS tipo_material
  FROM korva_pcp.quarteio q
  JOIN korva_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada
  JOIN tabelas t ON t.id_tabela_pcp = le.id_tabela_pcp
  JOIN korva_pec.especie_gado eg ON eg.id_especie_gado = q.id_especie_gado
 WHERE CAST(le.data_producao AS date) BETWEEN CAST(:dt_inicio AS date) AND CAST(:dt_final AS date)
   AND le.codigo_produto IN (SELECT c.caracter FROM korva.clausula_in c WHERE c.chave = 92)
   AND eg.codigo_produto IS NOT NULL
 GROUP BY eg.codigo_produto
HAVING sum(le.peso) > 0
 ORDER BY eg.codigo_produto COLLATE "C"
