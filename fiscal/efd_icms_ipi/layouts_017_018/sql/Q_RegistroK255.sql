-- Register K255: the inputs returned from processing (the items of the incoming notes of return kind
-- 'A' of the tables of K250 that made the product on that day, not of direct application, of the
-- stocked EFD item types, of notes not cancelled, denied or voided), read in step with K250 by
-- chave_producao: the product code of a material of a finished product, else "M" and the material
-- code; COD_INS_SUBST the component of the product's technical sheet that the material stands in for.
SELECT 'K255' AS reg,
       to_char(x.data_encerramento, 'DDMMYYYY') AS dt_cons,
       substr(coalesce(p.codigo_produto, 'M' || CAST(m.codigo_material AS varchar)), 1, 60) AS cod_item,
       korva.efd_arredondado(sum(n.quantidade), 3) AS qtd,
       coalesce(substr(s.codigo_produto, 1, 60), ' ') AS cod_ins_subst,
       CASE WHEN p.codigo_produto IS NULL THEN 'M' ELSE 'P' END AS tipo_material,
       m.codigo_material,
       m.codigo_unidade_medida,
       CAST(to_char(x.data_encerramento, 'YYYYMMDD') || '|' || x.codigo_produto AS varchar) COLLATE "C" AS chave_producao
  FROM korva_pcp.producao_terceiros_bloco_k(CAST(:data_inicial AS date), CAST(:data_final AS date),
                                            CAST(:codigo_empresa AS integer), 0, CAST(:escopo_empresas AS integer)) x
  JOIN korva_pcp.tabela_pcp_ret_beneficiamento rb ON rb.id_tabela_pcp = x.id_tabela_pcp AND rb.tipo_retorno = 'A'
  JOIN korva_fis.v_nota_entrada_icms n ON n.id_nota_fiscal = rb.id_nota_fiscal
  JOIN korva_mat.material m ON m.codigo_material = n.codigo_material
  LEFT JOIN korva_ven.produto p ON m.tipo_material = 'P' AND p.codigo_material = m.codigo_material AND p.principal = 1
  LEFT JOIN LATERAL (SELECT min(fi.codigo_produto) AS codigo_produto
                       FROM korva_pcp.ficha_tecnica f
                       JOIN korva_pcp.ficha_tecnica_item fi ON fi.id_ficha_tecnica = f.id_ficha_tecnica
                       JOIN korva_pcp.ficha_tecnica_item_sub fs ON fs.id_ficha_tecnica_item = fi.id_ficha_tecnica_item
                      WHERE f.codigo_produto = x.codigo_produto
                        AND fs.codigo_material = m.codigo_material) s ON true
 WHERE coalesce(n.cod_sit, '00') NOT IN ('02', '03', '04', '05')
   AND coalesce(m.aplicacao_direta, 0) = 0
   AND m.tipo_item_efd IN ('00', '01', '02', '03', '04', '05', '10')
 GROUP BY x.data_encerramento, x.codigo_produto, p.codigo_produto, m.codigo_material, m.codigo_unidade_medida,
          s.codigo_produto
HAVING sum(n.quantidade) > 0
 ORDER BY chave_producao, cod_item
