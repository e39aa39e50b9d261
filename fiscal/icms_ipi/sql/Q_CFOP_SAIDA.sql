SELECT v.cfop,
       sum(nvl(v.valor_contabil, 0)) AS valor_total,
       sum(nvl(v.base_calculo_icms, 0)) AS base_calc_icms,
       sum(nvl(v.valor_icms, 0)) AS valor_icms,
       sum(nvl(v.valor_icms_isentas, 0)) AS valor_icms_isentas,
       sum(nvl(v.valor_icms_outras, 0)) AS valor_icms_outras,
       sum(nvl(v.vlr_ipi_item, 0)) AS vlr_ipi_item,
       sum(nvl(v.valor_icms_st, 0)) AS valor_icms_st
  FROM korva_fis.v_nota_saida_icms v
 WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:CodigoEmpresa, 1))
   AND v.data_emissao BETWEEN CAST(:DataInicial AS date) AND CAST(:DataFinal AS date)
 GROUP BY v.cfop
 ORDER BY v.cfop
