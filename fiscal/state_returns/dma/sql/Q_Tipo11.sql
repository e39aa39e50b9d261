-- DMA record 11: exits by origin group and detail type (korva_fis.dma_tipo_cfop).
WITH mes AS (
  SELECT make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) AS inicio
)
SELECT '11' AS tipo_registro,
       CAST(:ano AS integer) AS ano_referencia,
       CAST(:mes AS integer) AS mes_referencia,
       ed.inscricao_estadual,
       'S' AS status,
       CASE upper(coalesce(n.uf, '')) WHEN 'BA' THEN '0' WHEN '' THEN '0' WHEN 'EX' THEN '2' ELSE '1' END
         AS numero_detalhamento,
       t.tipo AS tipo_detalhamento,
       sum(coalesce(n.valor_contabil, 0)) AS valor_contabil,
       sum(coalesce(n.base_calculo_icms, 0)) AS base_calculo,
       sum(coalesce(n.valor_icms_isentas, 0)) AS isenta,
       sum(coalesce(n.valor_icms_outras, 0)) AS outra
  FROM mes m, korva_fis.v_nota_saida_icms n
  JOIN korva_fis.empresa ed ON ed.codigo_empresa = n.codigo_empresa
  CROSS JOIN LATERAL korva_fis.dma_tipo_cfop('S', n.cfop) t
 WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
   AND date_trunc('month', n.data_emissao)::date = m.inicio
   AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
   AND coalesce(n.isenta_valor_contabil, 0) <> 1
 GROUP BY ed.inscricao_estadual, 6, t.tipo, n.codigo_empresa
 ORDER BY korva.so_numero(ed.inscricao_estadual), 6, t.tipo, n.codigo_empresa
