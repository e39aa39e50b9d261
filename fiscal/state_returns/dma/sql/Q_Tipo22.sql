-- DMA record 22: the accountant's office address, from the configuration of record 21.
WITH mes AS (
  SELECT make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) AS inicio,
         (make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) + interval '1 month' - interval '1 day')::date AS fim
)
SELECT '22' AS tipo_registro,
       CAST(:ano AS integer) AS ano_referencia,
       CAST(:mes AS integer) AS mes_referencia,
       e.inscricao_estadual,
       coalesce(nullif(c.bairro_escritorio_contabil, ''), ' ') AS bairro_logradouro,
       coalesce(nullif(c.num_escritorio_contabil, ''), ' ') AS numero_logradouro,
       coalesce(nullif(korva.so_numero(c.fone_escritorio_contabil), ''), ' ') AS telefone_contabilista,
       coalesce(nullif(korva.so_numero(c.cep_escritorio_contabil), ''), ' ') AS cep_contabilista,
       coalesce(ci.codigo_gia, '0') AS endereco_contabilista,
       coalesce(ci.nome, ' ') AS municipio_contabilista
  FROM mes m
  JOIN korva_fis.configuracao_exercicio c
    ON c.codigo_empresa = korva_fis.empresa_matriz(:codigo_empresa)
   AND c.data_inicio <= m.inicio AND c.data_final >= m.fim
  JOIN korva_fis.empresa e ON e.codigo_empresa = c.codigo_empresa
  LEFT JOIN korva_fin.cep p ON p.cep = korva.so_numero(c.cep_escritorio_contabil)
  LEFT JOIN korva_fin.cidade ci ON ci.codigo_cidade = p.codigo_cidade
 ORDER BY c.data_inicio
 LIMIT 1
