-- Register C850, read in step with C800 by id_nota_fiscal: the document's items not of situations '02'
-- and '03', grouped by CST, CFOP and ICMS rate. VL_OPR the sum of the accounting values rounded per item
-- to two decimals, VL_BC_ICMS and VL_ICMS the sums truncated, COD_OBS blank. id_nota_fiscal is read,
-- never written.
SELECT 'C850' AS reg,
       lpad(CAST(g.cst AS varchar), 3, '0') AS cst_icms,
       lpad(CAST(g.cfop AS varchar), 4, '0') AS cfop,
       korva.efd_valor(g.aliquota) AS aliq_icms,
       korva.efd_valor(g.opr) AS vl_opr,
       korva.efd_valor(g.base) AS vl_bc_icms,
       korva.efd_valor(g.icms) AS vl_icms,
       ' ' AS cod_obs,
       g.id_nota_fiscal
  FROM (SELECT v.id_nota_fiscal, coalesce(v.cst_icms, 0) AS cst, v.cfop, coalesce(v.aliquota_icms, 0) AS aliquota,
               sum(round(coalesce(v.valor_contabil, 0), 2)) AS opr, sum(coalesce(v.base_calculo_icms, 0)) AS base,
               sum(coalesce(v.valor_icms, 0)) AS icms
          FROM korva_fis.v_nota_saida_icms v
         WHERE v.id_nota_fiscal IN (SELECT korva_fis.efd_notas_c800(CAST(:codigo_empresa AS integer),
                                                                    CAST(:data_inicial AS date), CAST(:data_final AS date),
                                                                    CAST(:escopo_empresas AS integer)))
           AND coalesce(v.cod_sit, '00') NOT IN ('02', '03')
         GROUP BY v.id_nota_fiscal, coalesce(v.cst_icms, 0), v.cfop, coalesce(v.aliquota_icms, 0)) g
 ORDER BY g.id_nota_fiscal, g.cst, g.cfop, g.aliquota
