-- Record 53: the ICMS-ST of the notes with an ST base; nothing in a GRF file. Only the rows with ST
-- are grouped (the others add nothing to a group's sums).
-- A participant without a state (a consumer the note does not identify) is in the company's state.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa),
     documentos AS (
       SELECT n.id_nota_fiscal, n.cnpj_cpf, n.ie,
              coalesce(nullif(btrim(n.uf), ''), n.uf_empresa) AS uf, n.tipo_pessoa,
              n.data_emissao AS data, n.especie, n.serie,
              n.documento, n.cfop, n.situacao_nfe, n.base_calculo_icms_st, n.valor_icms_st
         FROM korva_fis.v_nota_saida_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_53 = 1 AND CAST(:saida AS text) = 'S'
          AND (n.base_calculo_icms_st <> 0 OR n.valor_icms_st <> 0)
          AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
       UNION ALL
       SELECT n.id_nota_fiscal, n.cnpj_cpf, n.ie,
              coalesce(nullif(btrim(n.uf), ''), n.uf_empresa) AS uf, n.tipo_pessoa,
              n.data_saida_entrada, n.especie, n.serie,
              n.documento, n.cfop, n.situacao_nfe, n.base_calculo_icms_st, n.valor_icms_st
         FROM korva_fis.v_nota_entrada_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_53 = 1 AND CAST(:entrada AS text) = 'S'
          AND (n.base_calculo_icms_st <> 0 OR n.valor_icms_st <> 0)
          AND n.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text)))
SELECT '53' AS tipo, cnpj_cpf AS cpf_cnpj, ie AS rg_inscricao, uf, tipo_pessoa, data, especie, serie, documento, cfop,
       'P' AS emitente, sum(base_calculo_icms_st) AS base_calculo_icms_st, sum(valor_icms_st) AS valor_icms_st,
       0 AS despesas_acessorias, situacao_nfe, NULL AS brancos
  FROM documentos
 WHERE CAST(:registro_88_grf AS integer) = 1
 GROUP BY id_nota_fiscal, cnpj_cpf, ie, uf, tipo_pessoa, data, especie, serie, documento, cfop, situacao_nfe
HAVING sum(base_calculo_icms_st) > 0
 ORDER BY data, documento, id_nota_fiscal, cfop
