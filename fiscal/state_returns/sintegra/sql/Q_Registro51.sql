-- Record 51: the IPI totals of the notes with IPI, one line per note, CFOP and situation.
-- A participant without a state (a consumer the note does not identify) is in the company's state.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa),
     documentos AS (
       SELECT n.id_nota_fiscal, n.cnpj_cpf, korva.retira_espacos_enter(n.ie) AS ie,
              coalesce(nullif(btrim(n.uf), ''), n.uf_empresa) AS uf, n.tipo_pessoa,
              n.data_emissao AS data, n.serie, n.documento, n.cfop, n.situacao_nfe,
              n.valor_contabil, n.vlr_ipi_item, n.valor_ipi_isentas, n.valor_ipi_outras
         FROM korva_fis.v_nota_saida_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_51 = 1 AND n.incide_ipi = 1 AND coalesce(n.isenta_valor_contabil, 0) <> 1
          AND CAST(:saida AS text) = 'S'
          AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
       UNION ALL
       SELECT n.id_nota_fiscal, n.cnpj_cpf, korva.retira_espacos_enter(n.ie),
              coalesce(nullif(btrim(n.uf), ''), n.uf_empresa) AS uf, n.tipo_pessoa,
              n.data_saida_entrada, n.serie, n.documento, n.cfop, n.situacao_nfe,
              n.valor_contabil, n.vlr_ipi_item, n.valor_ipi_isentas, n.valor_ipi_outras
         FROM korva_fis.v_nota_entrada_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_51 = 1 AND n.incide_ipi = 1 AND CAST(:entrada AS text) = 'S'
          AND n.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
          AND (CAST(:registro_88_grf AS integer) = 0 OR n.registro_88_grf = 1))
SELECT '51' AS tipo, cnpj_cpf AS cpf_cnpj, ie AS rg_inscricao, uf, tipo_pessoa, data, serie, documento, cfop,
       abs(sum(valor_contabil)) AS valor_contabil, sum(vlr_ipi_item) AS vlr_ipi_item,
       sum(valor_ipi_isentas) AS valor_ipi_isentas, sum(valor_ipi_outras) AS valor_ipi_outras,
       NULL AS brancos, situacao_nfe
  FROM documentos
 GROUP BY id_nota_fiscal, cnpj_cpf, ie, uf, tipo_pessoa, data, serie, documento, cfop, situacao_nfe
 ORDER BY data, cfop, documento, id_nota_fiscal
