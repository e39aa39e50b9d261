-- Register D197: the adjustments of a transport document, written once, under its first D195 line
-- (by that line's chave_d195): the rate difference of the entry lines of a company with
-- GERAR_REGISTRO_D197 = 1 whose entry category has an adjustment code, in VL_ICMS when the company's
-- CONS_DIF_ALIQUOTA_D197 is 'I', in VL_OUTROS when 'O'; and the FUNDERSUL of an output issued from
-- 01/03/2019 under the code bound as codigo_fundersul_d197 ("MS70000002" in 014). DESCR_COMPL_AJ a
-- blank.
WITH d195 AS (
  SELECT n.tipo_nota, l.id_nota_fiscal,
         CAST(n.chave_d100 || lpad(CAST(l.id_observacao_livro AS varchar), 10, '0') AS varchar) COLLATE "C" AS chave_d195,
         row_number() OVER (PARTITION BY n.chave_d100 ORDER BY l.id_observacao_livro) AS ordem
    FROM korva_fis.efd_notas_d100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                  CAST(:escopo_empresas AS integer)) n
    JOIN korva_fis.observacao_livro l ON l.id_nota_fiscal = n.id_nota_fiscal
   WHERE n.cod_sit NOT IN ('02', '03', '04', '05')
     AND nullif(btrim(l.observacao), '') IS NOT NULL
), primeira AS (
  SELECT * FROM d195 WHERE ordem = 1
), linhas AS (
  SELECT d.chave_d195, substr(c.codigo_ajuste_dif_aliquota, 1, 10) AS cod_aj,
         coalesce(i.codigo_produto, 'M' || i.codigo_material) AS cod_item, i.base_calculo_icms AS base,
         i.diferencial_aliquota_icms AS aliquota,
         CASE WHEN coalesce(e.cons_dif_aliquota_d197, 'I') = 'I' THEN i.valor_icms_diferencial ELSE 0 END AS icms,
         CASE WHEN coalesce(e.cons_dif_aliquota_d197, 'I') = 'O' THEN i.valor_icms_diferencial ELSE 0 END AS outros
    FROM primeira d
    JOIN korva_fis.v_item_nota_efd i ON i.id_nota_fiscal = d.id_nota_fiscal AND i.tipo_nota = 'E'
    JOIN korva_fis.empresa e ON e.codigo_empresa = i.codigo_empresa
    JOIN korva_mat.categoria_nota_entrada c ON c.id_categoria_nota_entrada = i.id_categoria_nota_entrada
   WHERE d.tipo_nota = 'E' AND coalesce(e.gerar_registro_d197, 0) = 1 AND i.diferencial_aliquota_icms > 0
     AND c.codigo_ajuste_dif_aliquota IS NOT NULL
  UNION
  SELECT d.chave_d195, CAST(:codigo_fundersul_d197 AS varchar), ' ', 0, 0, sum(s.valor_fundersul), 0
    FROM primeira d
    JOIN korva_fis.v_nota_saida_icms s ON s.id_nota_fiscal = d.id_nota_fiscal
   WHERE d.tipo_nota = 'S' AND s.data_emissao >= DATE '2019-03-01'
   GROUP BY d.chave_d195
  HAVING sum(s.valor_fundersul) > 0
)
SELECT 'D197' AS reg, l.cod_aj, ' ' AS descr_compl_aj, l.cod_item,
       korva.efd_valor(l.base) AS vl_bc_icms, korva.efd_valor(l.aliquota) AS aliq_icms,
       korva.efd_valor(l.icms) AS vl_icms, korva.efd_valor(l.outros) AS vl_outros, l.chave_d195
  FROM linhas l
 ORDER BY l.chave_d195, l.cod_aj, l.cod_item, l.aliquota
