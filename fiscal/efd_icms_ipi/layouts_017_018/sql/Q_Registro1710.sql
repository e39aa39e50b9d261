-- Register 1710: under each 1700 range, the cancelled or denied contingency notes and the number voids
-- of korva_fis.efd_inutilizadas_1710 that lie inside it (entradas_por_cnpj 1: input notes of the
-- companies with the company's CNPJ), grouped by end number with the lowest start; ordered by the range's key (read in
-- step with 1700), then by number.
SELECT '1710' AS reg,
       CAST(min(i.numero_inicial) AS varchar) AS num_doc_ini,
       CAST(i.numero_final AS varchar) AS num_doc_fim,
       c.chave_1700 COLLATE "C" AS chave_1700
  FROM korva_fis.efd_contingencia_1700(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                       CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) c
  JOIN korva_fis.efd_inutilizadas_1710(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                       CAST(:data_final AS date), CAST(:entradas_por_cnpj AS integer),
                                       CAST(:escopo_empresas AS integer)) i
    ON i.numero_inicial >= c.num_doc_ini AND i.numero_final <= c.num_doc_fim
 GROUP BY c.chave_1700, i.numero_final
 ORDER BY c.chave_1700 COLLATE "C", min(i.numero_inicial), i.numero_final
