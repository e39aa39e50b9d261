-- Register D197: the adjustment lines of each D195 line (by its chave_d195), the distinct union of,
-- for its document: the rate difference of entry lines of a company with GERAR_REGISTRO_D197 = 1 that
-- have an adjustment code (the line's DIFAL code, else the entry category's), in VL_ICMS when the
-- company's CONS_DIF_ALIQUOTA_D197 is 'I', in VL_OUTROS when 'O'; the FUNDERSUL of an output issued from
-- 01/03/2019, only under the document's first D195 line, so that it is declared once; and the CAT 66
-- adjustments of the line's observation by code, description and rate (not with fonte_cat66 0).
WITH d195 AS (
  SELECT n.tipo_nota, l.id_nota_fiscal, l.id_observacao_livro,
         CAST(n.chave_d100 || lpad(CAST(l.id_observacao_livro AS varchar), 10, '0') AS varchar) COLLATE "C" AS chave_d195,
         row_number() OVER (PARTITION BY n.chave_d100 ORDER BY l.id_observacao_livro) AS ordem
    FROM korva_fis.efd_notas_d100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                  CAST(:escopo_empresas AS integer)) n
    JOIN korva_fis.observacao_livro l ON l.id_nota_fiscal = n.id_nota_fiscal
   WHERE n.cod_sit NOT IN ('02', '03', '04', '05')
     AND nullif(btrim(l.observacao), '') IS NOT NULL
), linhas AS (
  SELECT d.chave_d195, substr(coalesce(i.cod_ajuste_difal, c.codigo_ajuste_dif_aliquota), 1, 10) AS cod_aj, ' ' AS descr,
         coalesce(i.codigo_produto, 'M' || i.codigo_material) AS cod_item, i.base_calculo_icms AS base,
         i.diferencial_aliquota_icms AS aliquota,
         CASE WHEN coalesce(e.cons_dif_aliquota_d197, 'I') = 'I' THEN i.valor_icms_diferencial ELSE 0 END AS icms,
         CASE WHEN coalesce(e.cons_dif_aliquota_d197, 'I') = 'O' THEN i.valor_icms_diferencial ELSE 0 END AS outros
    FROM d195 d
    JOIN korva_fis.v_item_nota_efd i ON i.id_nota_fiscal = d.id_nota_fiscal AND i.tipo_nota = 'E'
    JOIN korva_fis.empresa e ON e.codigo_empresa = i.codigo_empresa
    LEFT JOIN korva_mat.categoria_nota_entrada c ON c.id_categoria_nota_entrada = i.id_categoria_nota_entrada
   WHERE d.tipo_nota = 'E' AND coalesce(e.gerar_registro_d197, 0) = 1 AND i.diferencial_aliquota_icms > 0
     AND coalesce(i.cod_ajuste_difal, c.codigo_ajuste_dif_aliquota) IS NOT NULL
  UNION
  SELECT d.chave_d195, 'SP90090104', ' ', ' ', 0, 0, sum(s.valor_fundersul), 0
    FROM d195 d
    JOIN korva_fis.v_nota_saida_icms s ON s.id_nota_fiscal = d.id_nota_fiscal
   WHERE d.tipo_nota = 'S' AND d.ordem = 1 AND s.data_emissao >= DATE '2019-03-01'
   GROUP BY d.chave_d195
  HAVING sum(s.valor_fundersul) > 0
  UNION
  SELECT d.chave_d195, a.cod_ajuste, coalesce(nullif(btrim(a.decricao), ''), ' '), ' ', sum(a.base_calculo_icms),
         a.aliquota_icms, sum(a.valor_icms), sum(a.outros_valores)
    FROM d195 d
    JOIN korva_nfe.nota_fiscal_ajuste a
      ON a.id_nota_fiscal = d.id_nota_fiscal AND a.tipo_ajuste = 'PC' AND a.id_observacao_livro = d.id_observacao_livro
   WHERE CAST(:fonte_cat66 AS integer) = 1
   GROUP BY d.chave_d195, a.cod_ajuste, a.decricao, a.aliquota_icms
)
SELECT 'D197' AS reg,
       l.cod_aj,
       substr(l.descr, 1, 255) AS descr_compl_aj,
       l.cod_item,
       korva.efd_valor(l.base) AS vl_bc_icms,
       korva.efd_valor(l.aliquota) AS aliq_icms,
       korva.efd_valor(l.icms) AS vl_icms,
       korva.efd_valor(l.outros) AS vl_outros,
       l.chave_d195
  FROM linhas l
 ORDER BY l.chave_d195 COLLATE "C", l.cod_aj, l.cod_item, l.aliquota
