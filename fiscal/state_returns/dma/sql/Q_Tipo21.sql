-- DMA record 21: the accountant, from the exercise configuration of the accountant's company (the
-- company a branch belongs to) covering the period.
WITH mes AS (
  SELECT make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) AS inicio,
         (make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) + interval '1 month' - interval '1 day')::date AS fim
)
SELECT '21' AS tipo_registro,
       CAST(:ano AS integer) AS ano_referencia,
       CAST(:mes AS integer) AS mes_referencia,
       e.inscricao_estadual,
       c.contador_crc AS crc_contabilista,
       coalesce(ci.uf, ' ') AS uf_contabilista,
       c.contador_nome AS nome_contabilista,
       '   ' AS tipo_logradouro_contabilista,
       coalesce(nullif(c.end_escritorio_contabil, ''), ' ') AS endereco_contabilista,
       coalesce(ci.uf, ' ') AS uf_endereco
  FROM mes m
  JOIN korva_fis.configuracao_exercicio c
    ON c.codigo_empresa = korva_fis.empresa_matriz(:codigo_empresa)
   AND c.data_inicio <= m.inicio AND c.data_final >= m.fim
  JOIN korva_fis.empresa e ON e.codigo_empresa = c.codigo_empresa
  LEFT JOIN korva_fin.cep p ON p.cep = korva.so_numero(c.cep_escritorio_contabil)
  LEFT JOIN korva_fin.cidade ci ON ci.codigo_cidade = p.codigo_cidade
 ORDER BY c.data_inicio
 LIMIT 1
