-- DMA record 13: other entries and exits per state registration, the exit line before the entry line;
-- OUTRAS sums the CFOPs korva_fis.dma_tipo_cfop lists as "others" (outras_13).
WITH mes AS (
  SELECT make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) AS inicio
),
linhas AS (
  SELECT ed.inscricao_estadual, 'S' AS status, 0 AS ordem, n.cfop, coalesce(n.valor_contabil, 0) AS valor_contabil,
         t.outras_13
    FROM mes m, korva_fis.v_nota_saida_icms n
    JOIN korva_fis.empresa ed ON ed.codigo_empresa = n.codigo_empresa
    CROSS JOIN LATERAL korva_fis.dma_tipo_cfop('S', n.cfop) t
   WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
     AND date_trunc('month', n.data_emissao)::date = m.inicio
     AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'R')
     AND coalesce(n.isenta_valor_contabil, 0) <> 1
  UNION ALL
  SELECT ed.inscricao_estadual, 'E', 1, n.cfop, coalesce(n.valor_contabil, 0), t.outras_13
    FROM mes m, korva_fis.v_nota_entrada_icms n
    JOIN korva_fis.empresa ed ON ed.codigo_empresa = n.codigo_empresa
    CROSS JOIN LATERAL korva_fis.dma_tipo_cfop('E', n.cfop) t
   WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
     AND date_trunc('month', greatest(n.data_saida_entrada, n.data_emissao))::date = m.inicio
     AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
     AND coalesce(n.isenta_valor_contabil, 0) <> 1
),
somas AS (
  SELECT l.inscricao_estadual, l.status, l.ordem,
         sum(CASE WHEN l.status = 'E' AND l.cfop IN (1406, 1551, 1552, 2406, 2551, 2552, 3551) THEN l.valor_contabil ELSE 0 END)
           AS compra_ativo_imobilizado,
         sum(CASE WHEN l.status = 'E' AND l.cfop IN (1407, 1556, 1557, 2407, 2556, 2557, 3556) THEN l.valor_contabil ELSE 0 END)
           AS aquisicao_material_uso,
         sum(CASE WHEN l.outras_13 = 1 THEN l.valor_contabil ELSE 0 END) AS outras
    FROM linhas l
   GROUP BY l.inscricao_estadual, l.status, l.ordem
)
SELECT '13' AS tipo_registro,
       CAST(:ano AS integer) AS ano_referencia,
       CAST(:mes AS integer) AS mes_referencia,
       s.inscricao_estadual,
       s.status,
       s.compra_ativo_imobilizado,
       s.aquisicao_material_uso,
       0 AS transf_ativo_imobilizado,
       0 AS transf_mat_uso_consumo,
       0 AS entrada_retorno,
       s.outras,
       s.compra_ativo_imobilizado + s.aquisicao_material_uso + s.outras AS total
  FROM somas s
 ORDER BY korva.so_numero(s.inscricao_estadual), s.ordem
