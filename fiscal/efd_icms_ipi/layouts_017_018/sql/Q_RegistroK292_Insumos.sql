-- Register K292 from requisitions: the materials served within the K290 line's dates for the
-- joint-production tables of its document, as "M" codes, summed; only positive quantities. The
-- columns after qtd feed block 0 (the pre-pass).
WITH tabelas AS (
  SELECT DISTINCT x.id_tabela_pcp
    FROM korva_pcp.producao_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                      CAST(:codigo_empresa AS integer), 'K290', CAST(:tipo_agrupamento AS integer),
                                      CAST(:escopo_empresas AS integer)) x
   WHERE x.cod_doc_op = CAST(:cod_doc_op AS varchar)
     AND x.inicio >= CAST(:dt_inicio AS date)
     AND coalesce(x.fim, CAST(:data_final AS date)) <= CAST(:dt_final AS date))
SELECT 'K292' AS reg,
       'M' || CAST(ir.codigo_material AS varchar) AS cod_item,
       korva.efd_arredondado(sum(ir.quantidade), 3) AS qtd,
       'M' AS tipo_material,
       ir.codigo_material,
       m.codigo_unidade_medida
  FROM korva_mat.requisicao r
  JOIN tabelas t ON t.id_tabela_pcp = r.id_tabela_pcp
  JOIN korva_mat.item_requisicao ir ON ir.id_requisicao = r.id_requisicao
  JOIN korva_mat.material m ON m.codigo_material = ir.codigo_material
  JOIN korva_mat.almoxarifado a ON a.id_almoxarifado = r.id_almoxarifado
 WHERE CAST(r.data_atendimento AS date) BETWEEN CAST(:dt_inicio AS date) AND CAST(:dt_final AS date)
   AND a.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                    CAST(:escopo_empresas AS integer)))
 GROUP BY ir.codigo_material, m.codigo_unidade_medida
HAVING sum(ir.quantidade) > 0
 ORDER BY 2
