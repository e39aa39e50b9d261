-- Per note, CST, CFOP and rate: what the GIA takes from the items beside what C190 takes; a GIA line and a
-- C190 line share one row only when their accounting values are equal.
SELECT u.codigo_empresa, u.id_nota_fiscal, u.documento, u.serie, u.data_entrada, u.cst_icms, u.cfop,
       u.aliquota_icms, u.valor_contabil,
       sum(u.base_calculo_gia) AS base_calculo_gia, sum(u.valor_icms_gia) AS valor_icms_gia,
       sum(u.valor_icms_isentas_gia) AS valor_icms_isentas_gia, sum(u.outras_gia) AS outras_gia,
       sum(u.imp_ret_substituto_st_gia) AS imp_ret_substituto_st_gia,
       sum(u.valor_icms_st_substituido_gia) AS valor_icms_st_substituido_gia,
       sum(u.valor_ipi_outros_gia) AS valor_ipi_outros_gia,
       sum(u.vlr_ipi_item) AS vlr_ipi_item, sum(u.base_calculo_icms) AS base_calculo_icms,
       sum(u.valor_icms) AS valor_icms, sum(u.base_calculo_icms_st) AS base_calculo_icms_st,
       sum(u.valor_icms_st) AS valor_icms_st, sum(u.valor_reducao) AS valor_reducao,
       (SELECT count(1) FROM korva_nfe.nota_fiscal_ajuste a
         WHERE a.id_nota_fiscal = u.id_nota_fiscal AND a.cfop = CAST(u.cfop AS integer)
           AND a.cst = CAST(u.cst_icms AS numeric)) AS portaria_cat,
       sum((SELECT count(1) FROM korva_nfe.nota_fiscal_ajuste a
             WHERE a.id_nota_fiscal = u.id_nota_fiscal AND a.cfop = CAST(u.cfop AS integer)
               AND a.cst = CAST(u.cst_icms AS numeric))) OVER () AS exite_c197_d197,
       CASE WHEN (SELECT count(1) FROM korva_nfe.nota_fiscal_ajuste a
                   WHERE a.id_nota_fiscal = u.id_nota_fiscal AND a.cfop = CAST(u.cfop AS integer)
                     AND a.cst = CAST(u.cst_icms AS numeric)) <> 0 THEN 'Sim' ELSE 'Não' END AS divergencia_portaria_cat
  FROM (
    SELECT v.codigo_empresa, v.id_nota_fiscal, v.documento, v.serie, v.data_emissao AS data_entrada,
           to_char(v.cst_icms, 'FM000') AS cst_icms, to_char(trunc(v.cfop), 'FM0000') AS cfop,
           nvl(v.aliquota_icms, 0) AS aliquota_icms,
           sum(nvl(v.valor_contabil, 0)) AS valor_contabil,
           sum(nvl(v.base_calculo_icms, 0)) AS base_calculo_gia, sum(nvl(v.valor_icms, 0)) AS valor_icms_gia,
           sum(nvl(v.valor_icms_isentas, 0)) AS valor_icms_isentas_gia,
           sum(nvl(v.valor_icms_outras, 0)) AS outras_gia,
           sum(nvl(v.valor_icms_st, 0)) AS imp_ret_substituto_st_gia,
           0 AS valor_icms_st_substituido_gia,
           sum(nvl(v.vlr_ipi_item, 0)) AS valor_ipi_outros_gia,
           0 AS vlr_ipi_item, 0 AS base_calculo_icms, 0 AS valor_icms, 0 AS base_calculo_icms_st,
           0 AS valor_icms_st, 0 AS valor_reducao
      FROM korva_fis.v_nota_saida_icms v
      JOIN korva_mat.estado e ON e.uf = v.uf
     WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:CODIGO_EMPRESA, 1))
       AND v.data_emissao BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
       AND v.cfop IS NOT NULL
       AND ((v.uf_empresa = 'SP' AND v.cfop NOT IN (1602, 5602))
            OR (nvl(v.uf_empresa, '??') <> 'SP' AND v.cfop NOT IN (1602, 5602, 5927)))
       AND NOT (((v.cfop > 2000 AND v.cfop < 3000) OR (v.cfop > 6000 AND v.cfop < 7000))
                AND e.codigo_uf_gia IN ('09', '11', '26'))
       AND nvl(v.situacao_nfe, 'A') NOT IN ('C', 'G')
       AND nvl(v.isenta_valor_contabil, 0) <> 1
     GROUP BY v.codigo_empresa, v.id_nota_fiscal, v.documento, v.serie, v.data_emissao,
              to_char(v.cst_icms, 'FM000'), to_char(trunc(v.cfop), 'FM0000'), nvl(v.aliquota_icms, 0)
    HAVING sum(nvl(v.valor_contabil, 0)) + sum(nvl(v.base_calculo_icms, 0)) + sum(nvl(v.valor_icms, 0))
           + sum(nvl(v.valor_icms_isentas, 0)) + sum(nvl(v.valor_icms_outras, 0)) + sum(nvl(v.valor_icms_st, 0)) <> 0
    UNION ALL
    SELECT v.codigo_empresa, v.id_nota_fiscal, v.documento, v.serie, v.data_emissao,
           to_char(v.cst_icms, 'FM000'), to_char(trunc(v.cfop), 'FM0000'), nvl(v.aliquota_icms, 0),
           sum(nvl(v.valor_contabil, 0)),
           0, 0, 0, 0, 0, 0, 0,
           sum(nvl(v.vlr_ipi_item, 0)), sum(nvl(v.base_calculo_icms, 0)), sum(nvl(v.valor_icms, 0)),
           sum(nvl(v.base_calculo_icms_st, 0)), sum(nvl(v.valor_icms_st, 0)), sum(nvl(v.valor_reducao, 0))
      FROM korva_fis.v_nota_saida_icms v
     WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:CODIGO_EMPRESA, 1))
       AND v.data_emissao BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
       AND nvl(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     GROUP BY v.codigo_empresa, v.id_nota_fiscal, v.documento, v.serie, v.data_emissao,
              to_char(v.cst_icms, 'FM000'), to_char(trunc(v.cfop), 'FM0000'), nvl(v.aliquota_icms, 0)
  ) u
 GROUP BY u.codigo_empresa, u.id_nota_fiscal, u.documento, u.serie, u.data_entrada, u.cst_icms, u.cfop,
          u.aliquota_icms, u.valor_contabil
 ORDER BY u.codigo_empresa, u.cst_icms, u.cfop, u.id_nota_fiscal, u.valor_contabil
