-- Register D590: the lines of a communication document, neither cancelled nor denied, grouped by CST,
-- CFOP and rate: accounting value, base, ICMS, the ST base and amount, and the base reduction.
SELECT 'D590' AS reg,
       lpad(CAST(coalesce(i.cst_icms, 0) AS varchar), 3, '0') AS cst_icms,
       lpad(CAST(i.cfop AS varchar), 4, '0') AS cfop,
       korva.efd_valor(coalesce(i.aliquota_icms, 0)) AS aliq_icms,
       korva.efd_valor(sum(i.valor_contabil)) AS vl_opr,
       korva.efd_valor(sum(i.base_calculo_icms)) AS vl_bc_icms,
       korva.efd_valor(sum(i.valor_icms)) AS vl_icms,
       korva.efd_valor(sum(i.base_calculo_icms_st)) AS vl_bc_icms_uf,
       korva.efd_valor(sum(i.valor_icms_st)) AS vl_icms_uf,
       korva.efd_valor(coalesce(sum(i.valor_reducao_base), 0)) AS vl_red_bc,
       ' ' AS cod_obs,
       n.id_nota_fiscal
  FROM korva_fis.efd_notas_d500(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                CAST(:escopo_empresas AS integer)) n
  JOIN korva_fis.v_item_nota_efd i ON i.id_nota_fiscal = n.id_nota_fiscal AND i.tipo_nota = n.tipo_nota
 WHERE coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')
   AND n.cod_sit NOT IN ('02', '03', '04', '05')
 GROUP BY n.id_nota_fiscal, coalesce(i.cst_icms, 0), i.cfop, coalesce(i.aliquota_icms, 0)
 ORDER BY n.id_nota_fiscal, 2, 3, coalesce(i.aliquota_icms, 0)
