-- Record 50: one line per note, CFOP and ICMS rate of the exits and entries of the group's companies
-- (cancelled and denied notes too); with the GRF switch only the entries of GRF notes.
-- A participant without a state (a consumer the note does not identify) is in the company's state.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa),
     documentos AS (
       SELECT n.id_nota_fiscal, n.cnpj_cpf, korva.retira_espacos_enter(n.ie) AS ie,
              coalesce(nullif(btrim(n.uf), ''), n.uf_empresa) AS uf, n.tipo_pessoa,
              n.data_emissao AS data, n.especie, n.serie, n.documento, n.cfop, n.aliquota_icms, n.situacao_nfe,
              n.valor_contabil, n.base_calculo_icms, n.valor_icms, n.valor_icms_isentas, n.valor_icms_outras
         FROM korva_fis.v_nota_saida_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_50 = 1 AND CAST(:saida AS text) = 'S'
          AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
       UNION ALL
       SELECT n.id_nota_fiscal, n.cnpj_cpf, korva.retira_espacos_enter(n.ie),
              coalesce(nullif(btrim(n.uf), ''), n.uf_empresa) AS uf, n.tipo_pessoa,
              n.data_saida_entrada, n.especie, n.serie, n.documento, n.cfop, n.aliquota_icms, n.situacao_nfe,
              n.valor_contabil, n.base_calculo_icms, n.valor_icms, n.valor_icms_isentas, n.valor_icms_outras
         FROM korva_fis.v_nota_entrada_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_50 = 1 AND CAST(:entrada AS text) = 'S'
          AND n.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
          AND (CAST(:registro_88_grf AS integer) = 0 OR n.registro_88_grf = 1))
SELECT '50' AS tipo, cnpj_cpf AS cpf_cnpj, ie AS rg_inscricao, uf, tipo_pessoa, data, especie, serie, documento,
       cfop, 'P' AS emitente, abs(sum(valor_contabil)) AS valor_contabil, sum(base_calculo_icms) AS base_calculo_icms,
       sum(valor_icms) AS valor_icms, sum(valor_icms_isentas) AS valor_icms_isentas,
       sum(valor_icms_outras) AS valor_icms_outras, coalesce(aliquota_icms, 0) AS aliquota_icms, situacao_nfe
  FROM documentos
 GROUP BY id_nota_fiscal, cnpj_cpf, ie, uf, tipo_pessoa, data, especie, serie, documento, cfop, aliquota_icms, situacao_nfe
 ORDER BY data, serie, documento, cfop, aliquota_icms, id_nota_fiscal
