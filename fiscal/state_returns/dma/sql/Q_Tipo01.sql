-- DMA record 01: one line per declarant company with a city; QUANTIDADE_DMA (their number) goes to
-- record 99.
SELECT '01' AS tipo_registro,
       CAST(:ano AS integer) AS ano_referencia,
       CAST(:mes AS integer) AS mes_referencia,
       e.inscricao_estadual,
       'N' AS retificacao,
       'N' AS baixa_empresa,
       'N' AS insc_unica,
       'N' AS mudanca_condicao,
       make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) AS data_encerracao_balanco,
       e.razao_social,
       CASE WHEN ci.codigo_ibge = 2903201 THEN 3202
            ELSE CAST(substr(lpad(CAST(ci.codigo_ibge AS varchar), 7, '0'), 3, 5) AS integer) END AS codigo_municipio,
       e.cnae,
       CAST(:codigo_inspetoria AS varchar) AS codigo_inspetoria,
       'N' AS consoladacao_periodo,
       count(*) OVER () AS quantidade_dma
  FROM korva_fis.empresa e
  JOIN korva_fin.cep p ON p.cep = korva.so_numero(e.cep)
  JOIN korva_fin.cidade ci ON ci.codigo_cidade = p.codigo_cidade
 WHERE e.codigo_empresa IN (SELECT korva_fis.dma_declarantes(:codigo_empresa))
 ORDER BY e.codigo_empresa
