-- What the DMA cannot be written without: for each declarant company a city for its CEP and a CNAE,
-- and an exercise configuration covering the period; the first gap found, named.
WITH mes AS (
  SELECT make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) AS inicio,
         (make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) + interval '1 month' - interval '1 day')::date AS fim
),
declarantes AS (
  SELECT e.codigo_empresa, e.razao_social, e.cep, e.cnae, c.codigo_cidade
    FROM korva_fis.empresa e
    LEFT JOIN korva_fin.cep p ON p.cep = korva.so_numero(e.cep)
    LEFT JOIN korva_fin.cidade c ON c.codigo_cidade = p.codigo_cidade
   WHERE e.codigo_empresa IN (SELECT korva_fis.dma_declarantes(:codigo_empresa))
)
SELECT mensagem FROM (
  SELECT 1 AS ordem, d.codigo_empresa,
         'A empresa ' || d.codigo_empresa || ' não tem cidade cadastrada para o CEP ' || coalesce(d.cep, '(vazio)') || '.'
           AS mensagem
    FROM declarantes d WHERE d.codigo_cidade IS NULL
  UNION ALL
  SELECT 2, d.codigo_empresa, 'A empresa ' || d.codigo_empresa || ' não tem CNAE cadastrado.'
    FROM declarantes d WHERE nullif(korva.so_numero(d.cnae), '') IS NULL
  UNION ALL
  SELECT 3, CAST(:codigo_empresa AS integer),
         'Não existe configuração do exercício da empresa ' || CAST(:codigo_empresa AS integer)
           || ' que cubra o período ' || to_char(m.inicio, 'MM/YYYY') || '.'
    FROM mes m
   WHERE NOT EXISTS (SELECT 1 FROM declarantes d
                       JOIN korva_fis.configuracao_exercicio c ON c.codigo_empresa = d.codigo_empresa
                      WHERE d.codigo_cidade IS NOT NULL AND c.data_inicio <= m.inicio AND c.data_final >= m.fim)
) x
ORDER BY ordem, codigo_empresa
