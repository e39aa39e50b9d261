-- Record 70: the transport documents of the exits (freight mode 2) and entries (1), nothing of them in
-- a GRF file, and one line per CT-e number the company voided in the period (always; INUTILIZADA 1,
-- written as record "70-CTE" of the width table, in the company's state: the issuer of the numbers).
-- A participant without a state (a consumer the note does not identify) is in the company's state.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa),
     documentos AS (
       SELECT n.id_nota_fiscal, n.cnpj_cpf, n.ie,
              coalesce(nullif(btrim(n.uf), ''), n.uf_empresa) AS uf, n.tipo_pessoa, n.data_emissao AS data, n.modelo,
              replace(replace(coalesce(n.serie, ''), 'D', ''), '-', ' ') AS serie, n.documento, n.cfop,
              n.situacao_nfe, n.valor_contabil, n.base_calculo_icms, n.valor_icms, n.valor_icms_isentas,
              n.valor_icms_outras, '2' AS modalidade_frete
         FROM korva_fis.v_nota_saida_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_70 = 1 AND coalesce(n.isenta_valor_contabil, 0) <> 1 AND CAST(:saida AS text) = 'S'
          AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
       UNION ALL
       SELECT n.id_nota_fiscal, n.cnpj_cpf, n.ie,
              coalesce(nullif(btrim(n.uf), ''), n.uf_empresa) AS uf, n.tipo_pessoa, n.data_saida_entrada, n.modelo,
              replace(replace(coalesce(n.serie, ''), 'D', ''), '-', ' '), n.documento, n.cfop,
              n.situacao_nfe, n.valor_contabil, n.base_calculo_icms, n.valor_icms, n.valor_icms_isentas,
              n.valor_icms_outras, '1'
         FROM korva_fis.v_nota_entrada_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_70 = 1 AND CAST(:entrada AS text) = 'S'
          AND n.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))),
     linhas AS (
       SELECT cnpj_cpf AS cpf_cnpj, ie AS rg_inscricao, uf, tipo_pessoa, data, modelo,
              left(serie, 1) AS serie, btrim(replace(substr(serie, 2, 2), '.', ' ')) AS subserie, documento,
              cfop, sum(valor_contabil) AS valor_contabil, sum(base_calculo_icms) AS base_calculo_icms,
              sum(valor_icms) AS valor_icms, sum(valor_icms_isentas) AS valor_icms_isentas,
              sum(valor_icms_outras) AS valor_icms_outras, modalidade_frete,
              CASE WHEN situacao_nfe IN ('C', 'G') THEN 'S' ELSE 'N' END AS situacao_nfe, 0 AS inutilizada
         FROM documentos
        WHERE CAST(:registro_88_grf AS integer) = 1
        GROUP BY id_nota_fiscal, cnpj_cpf, ie, uf, tipo_pessoa, data, modelo, serie, documento, cfop, situacao_nfe,
                 modalidade_frete
       UNION ALL
       SELECT '0', NULL, (SELECT e.uf FROM korva_fis.empresa e WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)),
              NULL, i.data_criacao, '08', left(replace(coalesce(i.serie, ''), '-', ' '), 1),
              btrim(replace(substr(replace(coalesce(i.serie, ''), '-', ' '), 2, 2), '.', ' ')), left(i.numero, 6),
              0, 0, 0, 0, 0, 0, '0', '4', 1
         FROM pkg_cte.ppl_inutilizacao_cte(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                           CAST(:data_final AS date), 1) i)
SELECT '70' AS tipo, * FROM linhas
 ORDER BY data, serie, subserie, documento, modalidade_frete
