-- Record 71: each transport document of the exits as its own covered note (value 0 when cancelled or
-- denied; a document linked to a CT-e takes the note's total when it has one); nothing in a GRF file.
-- SEQUENCIAL_NOTA empty: a line of the side file.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa),
     documentos AS (
       SELECT n.id_nota_fiscal, max(n.cnpj_cpf) AS cnpj_cpf, max(n.ie) AS ie, max(n.uf) AS uf,
              max(n.tipo_pessoa) AS tipo_pessoa, n.data_emissao, max(n.modelo) AS modelo, max(n.serie) AS serie,
              max(n.documento) AS documento, max(n.situacao_nfe) AS situacao_nfe, max(n.sequencial_nota) AS sequencial_nota,
              bool_or(c.id_cte IS NOT NULL) AS ligado, max(n.valor_total_nota) AS valor_total,
              sum(n.valor_contabil) AS valor_contabil
         FROM korva_fis.v_nota_saida_icms n
         LEFT JOIN korva_fis.cte c ON c.id_nota_fiscal = n.id_nota_fiscal
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_70 = 1 AND n.registro_71 = 1 AND CAST(:saida AS text) = 'S'
          AND CAST(:registro_88_grf AS integer) = 1
          AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
        GROUP BY n.id_nota_fiscal, n.data_emissao)
SELECT '71' AS tipo, cnpj_cpf AS cpf_cnpj, korva.so_numero(ie) AS rg_inscricao, uf, tipo_pessoa, data_emissao AS data,
       '08' AS modelo, left(replace(replace(coalesce(serie, ''), 'D', ''), '-', ' '), 1) AS serie,
       btrim(replace(substr(replace(replace(coalesce(serie, ''), 'D', ''), '-', ' '), 2, 2), '.', ' ')) AS subserie,
       left(coalesce(documento, ''), 6) AS documento, uf AS uf_nota, coalesce(cnpj_cpf, '0') AS cpf_cnpj_nota,
       ie AS rg_inscricao_nota, coalesce(nullif(tipo_pessoa, ''), 'F') AS tipo_pessoa_nota,
       to_char(data_emissao, 'YYYYMMDD') AS data_nota,
       CASE WHEN ligado THEN coalesce(modelo, '01') ELSE modelo END AS modelo_nota,
       left(translate(CASE WHEN ligado THEN coalesce(serie, '') ELSE replace(coalesce(serie, ''), 'D', '') END, '-U', '  '), 3) AS serie_nota,
       coalesce(documento, '0') AS documento_nota,
       CASE WHEN situacao_nfe IN ('C', 'G') THEN 0
            WHEN ligado THEN coalesce(valor_total, valor_contabil, 0)
            ELSE coalesce(valor_contabil, 0) END AS valor_nota,
       NULL AS brancos, 'SAIDA' AS tipo_mov, sequencial_nota
  FROM documentos
 ORDER BY data_emissao, documento, id_nota_fiscal
