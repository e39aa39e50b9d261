-- DMA record 00: the header, from the exercise configuration covering the period of the first
-- declarant company with a city.
WITH mes AS (
  SELECT make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) AS inicio,
         (make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) + interval '1 month' - interval '1 day')::date AS fim
)
SELECT '00' AS tipo_registro,
       'DMA  ' AS id_arquivo,
       'O' AS inf_padrao,
       coalesce(nullif(btrim(korva.so_numero(c.contador_cpf)), ''), '0') AS cpf_responsavel,
       c.contador_nome AS nome_responsavel,
       '2000' AS ano_layout
  FROM mes m
  JOIN korva_fis.empresa e ON e.codigo_empresa IN (SELECT korva_fis.dma_declarantes(:codigo_empresa))
  JOIN korva_fin.cep p ON p.cep = korva.so_numero(e.cep)
  JOIN korva_fin.cidade ci ON ci.codigo_cidade = p.codigo_cidade
  JOIN korva_fis.configuracao_exercicio c
    ON c.codigo_empresa = e.codigo_empresa AND c.data_inicio <= m.inicio AND c.data_final >= m.fim
 ORDER BY e.codigo_empresa, c.data_inicio
 LIMIT 1
