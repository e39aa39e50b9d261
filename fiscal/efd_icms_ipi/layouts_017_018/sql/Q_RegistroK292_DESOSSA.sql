-- Register K292 from deboning: the weighings within the K290 line's dates on the joint-production
-- tables of its document that produced items of its K291 lines (scratch key 92), summed per weighed
-- item. Bound to the document, so each consumption is declared once.
WITH tabelas AS (
  SELECT DISTINCT x.id_tabela_pcp
    FROM korva_pcp.producao_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                      CAST(:codigo_empresa AS integer), 'K290', CAST(:tipo_agrupamento AS integer),
                                      CAST(:escopo_empresas AS integer)) x
   WHERE x.cod_doc_op = CAST(:cod_doc_op AS varchar)
     AND x.inicio >= CAST(:dt_inicio AS date)
     AND coalesce(x.fim, CAST(:data_final AS date)) <= CAST(:dt_final AS date))
SELECT 'K292' AS reg,
       substr(pd.codigo_produto, 1, 60) AS cod_item,
       korva.efd_arredondado(sum(pd.peso), 3) AS qtd,
       'P' AS tipo_material
  FROM korva_pec.pesagem_desossa pd
  JOIN tabelas t ON t.id_tabela_pcp = pd.id_tabela_pcp
 WHERE CAST(pd.data_pesagem AS date) BETWEEN CAST(:dt_inicio AS date) AND CAST(:dt_final AS date)
   AND EXISTS (SELECT 1 FROM korva_pcp.lote_entrada le
                WHERE le.id_tabela_pcp = pd.id_tabela_pcp
                  AND le.codigo_produto IN (SELECT c.caracter FROM korva.clausula_in c WHERE c.chave = 92))
 GROUP BY pd.codigo_produto
HAVING sum(pd.peso) > 0
 ORDER BY pd.codigo_produto COLLATE "C"
