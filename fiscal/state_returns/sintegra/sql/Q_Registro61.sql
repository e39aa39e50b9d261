-- Record 61: the fiscal coupons, one line per issue date, series and ICMS rate; nothing in a GRF file.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa)
SELECT '61' AS tipo, NULL AS brancos1, NULL AS brancos2, n.data_emissao AS data, '02' AS modelo,
       replace(coalesce(n.serie, ''), '-', ' ') AS serie, NULL AS subserie,
       min(n.documento) AS documento_inicial, max(n.documento) AS documento_final,
       sum(n.valor_contabil) AS valor_contabil, sum(n.base_calculo_icms) AS base_calculo_icms,
       sum(n.valor_icms) AS valor_icms, sum(n.valor_icms_isentas) AS valor_icms_isentas,
       sum(n.valor_icms_outras) AS valor_icms_outras, coalesce(n.aliquota_icms, 0) AS aliquota_icms, NULL AS branco
  FROM korva_fis.v_nota_saida_icms n
 WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
   AND n.operacao_categoria IN ('B', 'V') AND n.registro_61 = 1
   AND CAST(:saida AS text) = 'S' AND CAST(:registro_88_grf AS integer) = 1
   AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
 GROUP BY n.data_emissao, n.serie, coalesce(n.aliquota_icms, 0)
 ORDER BY n.data_emissao, n.serie, coalesce(n.aliquota_icms, 0)
