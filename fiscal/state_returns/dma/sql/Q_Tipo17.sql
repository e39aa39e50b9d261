-- DMA record 17: other information, one line per declarant company.
SELECT '17' AS tipo_registro,
       CAST(:ano AS integer) AS ano_referencia,
       CAST(:mes AS integer) AS mes_referencia,
       e.inscricao_estadual,
       0 AS numero_empregados,
       0 AS kwh_consumidos,
       0 AS valor_recolhido_cofins,
       0 AS valor_icms_ativo_7,
       0 AS valor_icms_ativo_12,
       0 AS valor_icms_ativo_17,
       0 AS valor_icms_uso_7,
       0 AS valor_icms_uso_12
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa IN (SELECT korva_fis.dma_declarantes(:codigo_empresa))
 ORDER BY e.codigo_empresa
