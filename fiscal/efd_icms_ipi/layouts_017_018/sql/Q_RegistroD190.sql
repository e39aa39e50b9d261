-- Register D190: the lines of a transport document not of situations '02' to '05' grouped by CST
-- ("0" and the last two digits of the item's, "040" without one), CFOP and rate; the base leaves out
-- the lines of CST 040 and 090.
WITH linhas AS (
  SELECT n.chave_d100,
         CASE WHEN i.cst_icms IS NULL THEN '040' ELSE '0' || right(lpad(CAST(i.cst_icms AS varchar), 3, '0'), 2) END AS cst,
         i.cfop, coalesce(i.aliquota_icms, 0) AS aliquota, i.valor_contabil, i.base_calculo_icms, i.valor_icms,
         i.valor_reducao_base
    FROM korva_fis.efd_notas_d100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                  CAST(:escopo_empresas AS integer)) n
    JOIN korva_fis.v_item_nota_efd i ON i.id_nota_fiscal = n.id_nota_fiscal AND i.tipo_nota = n.tipo_nota
   WHERE n.cod_sit NOT IN ('02', '03', '04', '05')
)
SELECT 'D190' AS reg,
       l.cst AS cst_icms,
       lpad(CAST(l.cfop AS varchar), 4, '0') AS cfop,
       korva.efd_valor(l.aliquota) AS aliq_icms,
       korva.efd_valor(sum(l.valor_contabil)) AS vl_opr,
       korva.efd_valor(coalesce(sum(l.base_calculo_icms) FILTER (WHERE l.cst NOT IN ('040', '090')), 0)) AS vl_bc_icms,
       korva.efd_valor(sum(l.valor_icms)) AS vl_icms,
       korva.efd_valor(coalesce(sum(l.valor_reducao_base), 0)) AS vl_red_bc,
       ' ' AS cod_obs,
       l.chave_d100
  FROM linhas l
 GROUP BY l.chave_d100, l.cst, l.cfop, l.aliquota
 ORDER BY l.chave_d100 COLLATE "C", 2, 3, l.aliquota
