-- Record 71: one line per note whose goods an exit transport document carries (KORVA_FIS.NOTA_TRANSPORTADA),
-- nothing in a GRF file. The transport document is named as its record 70 line names it (taker, date,
-- model, series, subseries, number); the covered note by its own data, its value 0 when the transport
-- document is cancelled or denied. A transport document without a covered note gives one row with
-- SEQUENCIAL_NOTA empty: a line of the side file, not of the file.
-- A participant without a state (a consumer the note does not identify) is in the company's state.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa),
     documentos AS (
       SELECT n.id_nota_fiscal, max(n.cnpj_cpf) AS cnpj_cpf, max(n.ie) AS ie,
              max(coalesce(nullif(btrim(n.uf), ''), n.uf_empresa)) AS uf, max(n.tipo_pessoa) AS tipo_pessoa,
              n.data_emissao, max(n.modelo) AS modelo,
              max(replace(replace(coalesce(n.serie, ''), 'D', ''), '-', ' ')) AS serie,
              max(n.documento) AS documento, max(n.situacao_nfe) AS situacao_nfe
         FROM korva_fis.v_nota_saida_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_70 = 1 AND n.registro_71 = 1 AND CAST(:saida AS text) = 'S'
          AND CAST(:registro_88_grf AS integer) = 1
          AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
        GROUP BY n.id_nota_fiscal, n.data_emissao)
SELECT '71' AS tipo, d.cnpj_cpf AS cpf_cnpj, korva.so_numero(d.ie) AS rg_inscricao, d.uf, d.tipo_pessoa,
       d.data_emissao AS data, lpad(korva.so_numero(coalesce(d.modelo, '')), 2, '0') AS modelo,
       left(d.serie, 1) AS serie, btrim(replace(substr(d.serie, 2, 2), '.', ' ')) AS subserie,
       CASE WHEN length(d.documento) > 6 THEN right(d.documento, 6) ELSE coalesce(d.documento, '') END AS documento,
       t.uf AS uf_nota, coalesce(t.cnpj_cpf, '0') AS cpf_cnpj_nota, t.ie AS rg_inscricao_nota,
       coalesce(nullif(t.tipo_pessoa, ''), 'F') AS tipo_pessoa_nota, to_char(t.data_emissao, 'YYYYMMDD') AS data_nota,
       lpad(coalesce(nullif(korva.so_numero(t.modelo), ''), '01'), 2, '0') AS modelo_nota,
       left(translate(coalesce(t.serie, ''), '-U', '  '), 3) AS serie_nota, coalesce(t.documento, '0') AS documento_nota,
       CASE WHEN d.situacao_nfe IN ('C', 'G') THEN 0 ELSE coalesce(t.valor_total, 0) END AS valor_nota,
       NULL AS brancos, 'SAIDA' AS tipo_mov, t.id_nota_transportada AS sequencial_nota
  FROM documentos d
  LEFT JOIN korva_fis.nota_transportada t ON t.id_nota_fiscal = d.id_nota_fiscal
 ORDER BY d.data_emissao, d.documento, d.id_nota_fiscal, t.data_emissao, t.documento, t.id_nota_transportada
