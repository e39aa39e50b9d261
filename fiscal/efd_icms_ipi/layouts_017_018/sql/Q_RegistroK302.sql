-- Register K302: the inputs returned from processing for the joint production by other firms of
-- K300's day (the items of the incoming notes of return kind 'A' of its tables, of notes not
-- cancelled, denied or voided), summed per item (the product code of a material of a finished
-- product, else "M" and the material code), read in step with K300 by data_encerramento.
SELECT 'K302' AS reg,
       substr(coalesce(p.codigo_produto, 'M' || CAST(m.codigo_material AS varchar)), 1, 60) AS cod_item,
       korva.efd_arredondado(sum(n.quantidade), 3) AS qtd,
       t.data_encerramento,
       CASE WHEN p.codigo_produto IS NULL THEN 'M' ELSE 'P' END AS tipo_material,
       m.codigo_material,
       m.codigo_unidade_medida
  FROM (SELECT DISTINCT x.id_tabela_pcp, x.data_encerramento
          FROM korva_pcp.producao_terceiros_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                                    CAST(:codigo_empresa AS integer), 1,
                                                    CAST(:escopo_empresas AS integer)) x) t
  JOIN korva_pcp.tabela_pcp_ret_beneficiamento rb ON rb.id_tabela_pcp = t.id_tabela_pcp AND rb.tipo_retorno = 'A'
  JOIN korva_fis.v_nota_entrada_icms n ON n.id_nota_fiscal = rb.id_nota_fiscal
  JOIN korva_mat.material m ON m.codigo_material = n.codigo_material
  LEFT JOIN korva_ven.produto p ON m.tipo_material = 'P' AND p.codigo_material = m.codigo_material AND p.principal = 1
 WHERE coalesce(n.cod_sit, '00') NOT IN ('02', '03', '04', '05')
 GROUP BY t.data_encerramento, p.codigo_produto, m.codigo_material, m.codigo_unidade_medida
HAVING sum(n.quantidade) > 0
 ORDER BY t.data_encerramento, 2
