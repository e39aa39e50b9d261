-- Register C190: the items of a note not of situations '02' to '05' grouped by CST, CFOP and ICMS rate:
-- VL_OPR the sum of the accounting values, the ICMS-ST value 0 where the item's ST base is 0, VL_RED_BC
-- the reduced base (for inputs plus the relieved base times its rate), the IPI 0 where the item's IPI
-- rate is 0; amounts truncated. GRUPO (note, CST, CFOP, rate, in the order of the lines) binds the FCP
-- lines of C191. Ordered by the grouping's own keys, as the groups come out (a CST of three digits and a
-- CFOP of four sort as their written codes), so that nothing is sorted again.
SELECT 'C190' AS reg,
       lpad(CAST(coalesce(i.cst_icms, 0) AS varchar), 3, '0') AS cst_icms,
       lpad(CAST(i.cfop AS varchar), 4, '0') AS cfop,
       korva.efd_valor(coalesce(i.aliquota_icms, 0)) AS aliq_icms,
       korva.efd_valor(sum(i.valor_contabil)) AS vl_opr,
       korva.efd_valor(sum(i.base_calculo_icms)) AS vl_bc_icms,
       korva.efd_valor(sum(i.valor_icms)) AS vl_icms,
       korva.efd_valor(sum(i.base_calculo_icms_st)) AS vl_bc_icms_st,
       korva.efd_valor(sum(CASE WHEN i.base_calculo_icms_st = 0 THEN 0 ELSE i.valor_icms_st END)) AS vl_icms_st,
       korva.efd_valor(sum(coalesce(i.valor_reducao_base, 0)
                           + CASE WHEN i.tipo_nota = 'E'
                                  THEN coalesce(i.base_desoneracao_icms, 0) * coalesce(i.aliquota_desoneracao_icms, 0) / 100
                                  ELSE 0 END)) AS vl_red_bc,
       korva.efd_valor(sum(CASE WHEN i.aliquota_ipi = 0 THEN 0 ELSE i.vlr_ipi_item END)) AS vl_ipi,
       ' ' AS cod_obs,
       i.id_nota_fiscal,
       CAST(lpad(CAST(i.id_nota_fiscal AS varchar), 10, '0') || lpad(CAST(coalesce(i.cst_icms, 0) AS varchar), 3, '0')
            || lpad(CAST(i.cfop AS varchar), 4, '0') || to_char(coalesce(i.aliquota_icms, 0), 'FM000.0000')
            AS varchar) COLLATE "C" AS grupo
  FROM korva_fis.v_item_nota_efd i
 WHERE i.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                    CAST(:escopo_empresas AS integer)))
   AND i.registro_efd = 'C100'
   AND i.data_periodo BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND coalesce(i.cod_sit, '00') NOT IN ('02', '03', '04', '05')
 GROUP BY i.id_nota_fiscal, coalesce(i.cst_icms, 0), i.cfop, coalesce(i.aliquota_icms, 0)
 ORDER BY i.id_nota_fiscal, coalesce(i.cst_icms, 0), i.cfop, coalesce(i.aliquota_icms, 0)
