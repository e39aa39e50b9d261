-- DMA record 10: entries by origin group and detail type (korva_fis.dma_tipo_cfop), the base, exempt
-- and other values under the own-issue rule.
WITH mes AS (
  SELECT make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) AS inicio
),
chave AS (SELECT korva_pec.imprime_imposto_livros(:codigo_empresa) AS imprime),
linhas AS (
  SELECT ed.inscricao_estadual,
         CASE upper(coalesce(n.uf, '')) WHEN 'BA' THEN '0' WHEN 'EX' THEN '2' ELSE '1' END AS numero_detalhamento,
         t.tipo AS tipo_detalhamento,
         coalesce(n.valor_contabil, 0) AS valor_contabil,
         CASE WHEN coalesce(n.origem, '') <> 'FE' OR k.imprime <> 0 OR coalesce(n.imprime_nota_devolucao, 0) <> 0
              THEN 1 ELSE 0 END AS conta,
         coalesce(n.base_calculo_icms, 0) AS base, coalesce(n.valor_icms_isentas, 0) AS isenta,
         coalesce(n.valor_icms_outras, 0) AS outra
    FROM mes m, chave k, korva_fis.v_nota_entrada_icms n
    JOIN korva_fis.empresa ed ON ed.codigo_empresa = n.codigo_empresa
    CROSS JOIN LATERAL korva_fis.dma_tipo_cfop('E', n.cfop) t
   WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
     AND date_trunc('month', greatest(n.data_saida_entrada, n.data_emissao))::date = m.inicio
     AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
     AND coalesce(n.isenta_valor_contabil, 0) <> 1
)
SELECT '10' AS tipo_registro,
       CAST(:ano AS integer) AS ano_referencia,
       CAST(:mes AS integer) AS mes_referencia,
       l.inscricao_estadual,
       'E' AS status,
       l.numero_detalhamento,
       l.tipo_detalhamento,
       sum(l.valor_contabil) AS valor_contabil,
       sum(l.base * l.conta) AS base_calculo,
       sum(l.isenta * l.conta) AS isenta,
       sum(l.outra * l.conta) AS outra
  FROM linhas l
 GROUP BY l.inscricao_estadual, l.numero_detalhamento, l.tipo_detalhamento
 ORDER BY korva.so_numero(l.inscricao_estadual), l.numero_detalhamento, l.tipo_detalhamento
