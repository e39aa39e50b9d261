-- Record 76: the communication and telecommunication notes, one line per participant, date, model,
-- series, number, CFOP, rate and situation; nothing in a GRF file.
-- A participant without a state (a consumer the note does not identify) is in the company's state.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa),
     documentos AS (
       SELECT n.id_nota_fiscal, n.cnpj_cpf, n.ie,
              coalesce(nullif(btrim(n.uf), ''), n.uf_empresa) AS uf, n.tipo_pessoa,
              n.data_emissao AS data, n.tipo_registro_76,
              n.serie, n.documento, n.cfop, n.aliquota_icms, n.situacao_nfe, n.valor_contabil, n.base_calculo_icms,
              n.valor_icms, n.valor_icms_isentas, n.valor_icms_outras
         FROM korva_fis.v_nota_saida_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_76 = 1 AND coalesce(n.isenta_valor_contabil, 0) <> 1 AND CAST(:saida AS text) = 'S'
          AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
       UNION ALL
       SELECT n.id_nota_fiscal, n.cnpj_cpf, n.ie,
              coalesce(nullif(btrim(n.uf), ''), n.uf_empresa) AS uf, n.tipo_pessoa,
              n.data_saida_entrada, n.tipo_registro_76,
              n.serie, n.documento, n.cfop, n.aliquota_icms, n.situacao_nfe, n.valor_contabil, n.base_calculo_icms,
              n.valor_icms, n.valor_icms_isentas, n.valor_icms_outras
         FROM korva_fis.v_nota_entrada_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_76 = 1 AND CAST(:entrada AS text) = 'S'
          AND n.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))),
     series AS (SELECT d.*, coalesce(nullif(korva.so_numero(d.serie), ''), '1') AS digitos FROM documentos d)
SELECT '76' AS tipo, cnpj_cpf AS cpf_cnpj, ie AS rg_inscricao, uf, tipo_pessoa,
       CASE WHEN tipo_registro_76 = 1 THEN '22' ELSE '21' END AS modelo, left(digitos, 1) AS serie,
       btrim(substr(digitos, 2, 2)) AS subserie,
       CASE WHEN length(documento) > 6 THEN right(documento, 6) ELSE documento END AS documento, cfop,
       '1' AS tipo_receita, data, sum(valor_contabil) AS valor_contabil, sum(base_calculo_icms) AS base_calculo_icms,
       sum(valor_icms) AS valor_icms, sum(valor_icms_isentas) AS valor_icms_isentas,
       sum(valor_icms_outras) AS valor_icms_outras, round(coalesce(aliquota_icms, 0)) AS aliquota_icms, situacao_nfe
  FROM series
 WHERE CAST(:registro_88_grf AS integer) = 1
 GROUP BY id_nota_fiscal, cnpj_cpf, ie, uf, tipo_pessoa, data, tipo_registro_76, digitos, documento, cfop,
          aliquota_icms, situacao_nfe
 ORDER BY data, documento, id_nota_fiscal
