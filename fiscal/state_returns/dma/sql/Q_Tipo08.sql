-- DMA record 08: entries from other states, per state registration and participant state; the ICMS
-- base under the own-issue rule (origem 'FE' counts only while the company's switch is 1); the ICMS-ST
-- the supplier retained (the tax, not its base).
WITH mes AS (
  SELECT make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) AS inicio
),
chave AS (SELECT korva_pec.imprime_imposto_livros(:codigo_empresa) AS imprime)
SELECT '08' AS tipo_registro,
       CAST(:ano AS integer) AS ano_referencia,
       CAST(:mes AS integer) AS mes_referencia,
       ed.inscricao_estadual,
       n.uf,
       sum(coalesce(n.valor_contabil, 0)) AS valor_contabil,
       sum(CASE WHEN coalesce(n.origem, '') <> 'FE' OR k.imprime = 1 THEN coalesce(n.base_calculo_icms, 0) ELSE 0 END)
         AS base_icms,
       sum(CASE WHEN coalesce(n.valor_icms_outras, 0) > 0 THEN n.valor_icms_outras
                WHEN n.origem = 'FE' AND k.imprime = 0 AND coalesce(n.imprime_nota_devolucao, 0) = 0
                  THEN coalesce(n.valor_total_produtos, 0)
                ELSE 0 END) AS outra,
       0 AS icms_st_produtos_especificos,
       sum(coalesce(n.valor_icms_st, 0)) AS icms_st_outros_produtos
  FROM mes m, chave k, korva_fis.v_nota_entrada_icms n
  JOIN korva_fis.empresa ed ON ed.codigo_empresa = n.codigo_empresa
  JOIN korva_mat.estado est ON est.uf = n.uf
 WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
   AND date_trunc('month', greatest(n.data_saida_entrada, n.data_emissao))::date = m.inicio
   AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
   AND coalesce(est.codigo_regiao_uf, 'DE') <> 'DE'
 GROUP BY ed.inscricao_estadual, n.uf
 ORDER BY korva.so_numero(ed.inscricao_estadual), n.uf
