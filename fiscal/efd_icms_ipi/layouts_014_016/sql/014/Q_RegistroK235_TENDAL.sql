-- Register K235 from hanging quarters: the species' product of the carcasses quartered into batches
-- of the K230 line's item produced within its dates, on the production lines of the company; DT_SAIDA the
-- latest production day, QTD the batches' weight. With sem_conjunta 1 only tables that are not joint
-- production (joint production is K292's).
SELECT 'K235' AS reg,
       to_char(max(CAST(le.data_producao AS date)), 'DDMMYYYY') AS dt_saida,
       substr(CAST(eg.codigo_produto AS varchar), 1, 60) AS cod_item,
       korva.efd_arredondado(sum(le.peso), 3) AS qtd,
       ' ' AS cod_ins_subst,
       'P' AS tipo_material
  FROM korva_pcp.quarteio q
  JOIN korva_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada
  JOIN korva_pcp.tabela_pcp tp ON tp.id_tabela_pcp = le.id_tabela_pcp
  JOIN korva_pcp.linha_producao lp ON lp.id_linha_producao = tp.id_linha_producao
  JOIN korva_pec.especie_gado eg ON eg.id_especie_gado = q.id_especie_gado
 WHERE le.codigo_produto = CAST(:codigo_produto AS varchar)
   AND CAST(le.data_producao AS date) BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND lp.codigo_empresa = CAST(:codigo_empresa AS integer)
   AND (CAST(:sem_conjunta AS integer) = 0 OR coalesce(tp.producao_conjunta, 0) = 0)
   AND eg.codigo_produto IS NOT NULL
 GROUP BY eg.codigo_produto
HAVING sum(le.peso) > 0
 ORDER BY eg.codigo_produto COLLATE "C"
