-- Register C490, read in step with C405 by chave_reducao: the items of the coupons the reduction takes,
-- not of situations '02' to '05', grouped by CST, CFOP and ICMS rate. VL_OPR the sum of the items'
-- accounting values rounded per item to two decimals, VL_BC_ICMS and VL_ICMS the sums truncated,
-- COD_OBS blank. chave_reducao is read, never written.
SELECT 'C490' AS reg,
       lpad(CAST(g.cst AS varchar), 3, '0') AS cst_icms,
       lpad(CAST(g.cfop AS varchar), 4, '0') AS cfop,
       korva.efd_valor(g.aliquota) AS aliq_icms,
       korva.efd_valor(g.opr) AS vl_opr,
       korva.efd_valor(g.base) AS vl_bc_icms,
       korva.efd_valor(g.icms) AS vl_icms,
       ' ' AS cod_obs,
       g.chave_reducao
  FROM (SELECT r.chave_reducao, coalesce(v.cst_icms, 0) AS cst, v.cfop, coalesce(v.aliquota_icms, 0) AS aliquota,
               sum(round(coalesce(v.valor_contabil, 0), 2)) AS opr, sum(coalesce(v.base_calculo_icms, 0)) AS base,
               sum(coalesce(v.valor_icms, 0)) AS icms
          FROM korva_fis.efd_reducoes_c405(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                           CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) r
          JOIN korva_fis.efd_cupons_c400(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                         CAST(:data_final AS date),
                                         CAST(:escopo_empresas AS integer)) c ON c.id_reducao_z = r.id_reducao_z
          JOIN korva_fis.v_nota_saida_icms v ON v.id_nota_fiscal = c.id_nota_fiscal
         WHERE coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
         GROUP BY r.chave_reducao, coalesce(v.cst_icms, 0), v.cfop, coalesce(v.aliquota_icms, 0)) g
 ORDER BY g.chave_reducao COLLATE "C", g.cst, g.cfop, g.aliquota
