-- Register C590, read in step with C500 by id_nota_fiscal: the note's items, not of a note of
-- situations '02' and '03', grouped by CST, CFOP and ICMS rate. VL_OPR the sum of the items'
-- accounting values rounded per item to two decimals; VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST
-- and VL_RED_BC (the base reductions) the sums truncated; COD_OBS blank. id_nota_fiscal is read, never
-- written.
SELECT 'C590' AS reg,
       lpad(CAST(g.cst AS varchar), 3, '0') AS cst_icms,
       lpad(CAST(g.cfop AS varchar), 4, '0') AS cfop,
       korva.efd_valor(g.aliquota) AS aliq_icms,
       korva.efd_valor(g.opr) AS vl_opr,
       korva.efd_valor(g.base) AS vl_bc_icms,
       korva.efd_valor(g.icms) AS vl_icms,
       korva.efd_valor(g.base_st) AS vl_bc_icms_st,
       korva.efd_valor(g.icms_st) AS vl_icms_st,
       korva.efd_valor(g.reducao) AS vl_red_bc,
       ' ' AS cod_obs,
       g.id_nota_fiscal
  FROM (SELECT i.id_nota_fiscal, coalesce(i.cst_icms, 0) AS cst, i.cfop, coalesce(i.aliquota_icms, 0) AS aliquota,
               sum(round(coalesce(i.valor_contabil, 0), 2)) AS opr,
               sum(coalesce(i.base_calculo_icms, 0)) AS base, sum(coalesce(i.valor_icms, 0)) AS icms,
               sum(coalesce(i.base_calculo_icms_st, 0)) AS base_st, sum(coalesce(i.valor_icms_st, 0)) AS icms_st,
               sum(coalesce(i.valor_reducao_base, 0)) AS reducao
          FROM korva_fis.v_item_nota_efd i
          JOIN korva_fis.efd_notas_c500(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                        CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) n
            ON n.id_nota_fiscal = i.id_nota_fiscal AND n.tipo_nota = i.tipo_nota
         WHERE coalesce(i.cod_sit, '00') NOT IN ('02', '03')
         GROUP BY i.id_nota_fiscal, coalesce(i.cst_icms, 0), i.cfop, coalesce(i.aliquota_icms, 0)) g
 ORDER BY g.id_nota_fiscal, g.cst, g.cfop, g.aliquota
