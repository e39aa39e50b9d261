-- Record 54: the items of the notes (not cancelled or denied), numbered within the note in product
-- code and item order, with the lines 999 (accessory expenses of a note), 997 (items of a complement
-- note) and 991 (freight of an entry note); ORIGEM names the movement for the side file. The notes are
-- read once per movement with only the columns the lines take, and the lines of one note that share
-- every column of the order (the 997 of a complement) keep the order of their items.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa),
     saidas AS (
       SELECT n.id_item_nota, n.id_nota_fiscal, n.cnpj_cpf, n.uf, n.tipo_pessoa, n.especie, n.serie, n.documento, n.cfop,
              n.cst_icms, n.numero_item, n.codigo_produto, n.quantidade, n.valor_total_produtos, n.valor_desconto,
              n.base_calculo_icms, n.base_calculo_icms_st, n.vlr_ipi_item, n.aliquota_icms, n.valor_despesas_acessorias,
              n.tipo_registro_54 FROM korva_fis.v_nota_saida_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_54 = 1 AND CAST(:saida AS text) = 'S'
          AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')
          AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))),
     entradas AS (
       SELECT n.id_item_nota, n.id_nota_fiscal, n.cnpj_cpf, n.uf, n.tipo_pessoa, n.especie, n.serie, n.documento, n.cfop,
              n.cst_icms, n.numero_item, n.codigo_produto, n.quantidade, n.valor_total_produtos, n.valor_desconto,
              n.base_calculo_icms, n.base_calculo_icms_st, n.vlr_ipi_item, n.aliquota_icms, n.valor_despesas_acessorias,
              n.valor_frete, n.tipo_registro_54 FROM korva_fis.v_nota_entrada_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_54 = 1 AND CAST(:entrada AS text) = 'S'
          AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')
          AND n.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
          AND (CAST(:registro_88_grf AS integer) = 0 OR n.registro_88_grf = 1)),
     linhas AS (
       SELECT 'SAÍDA' AS origem, s.id_nota_fiscal, s.id_item_nota, s.cnpj_cpf, s.uf, s.tipo_pessoa, s.especie, s.serie, s.documento,
              s.cfop, lpad(CAST(coalesce(s.cst_icms, 0) AS text), 3, '0') AS cst_icms,
              CAST(row_number() OVER (PARTITION BY s.id_nota_fiscal ORDER BY s.codigo_produto COLLATE "C", s.numero_item) AS integer) AS numero_item,
              s.codigo_produto, s.quantidade, s.valor_total_produtos AS total_item, s.valor_desconto,
              s.base_calculo_icms, s.base_calculo_icms_st, s.vlr_ipi_item AS valor_ipi, s.aliquota_icms
         FROM saidas s WHERE s.tipo_registro_54 = 'I'
       UNION ALL
       SELECT 'SAÍDA', s.id_nota_fiscal, NULL, max(s.cnpj_cpf), max(s.uf), max(s.tipo_pessoa), max(s.especie), max(s.serie),
              max(s.documento), max(s.cfop), NULL, 999, NULL, 0, 0, sum(s.valor_despesas_acessorias), 0, 0, 0, 0
         FROM saidas s WHERE s.tipo_registro_54 = 'I' AND s.valor_despesas_acessorias > 0
        GROUP BY s.id_nota_fiscal
       UNION ALL
       SELECT 'SAÍDA', s.id_nota_fiscal, s.id_item_nota, s.cnpj_cpf, s.uf, s.tipo_pessoa, s.especie, s.serie, s.documento, s.cfop, NULL,
              997, NULL, s.quantidade, s.valor_total_produtos, 0, s.base_calculo_icms, 0, 0, s.aliquota_icms
         FROM saidas s WHERE s.tipo_registro_54 = 'C'
       UNION ALL
       SELECT 'ENTRADA', e.id_nota_fiscal, e.id_item_nota, e.cnpj_cpf, e.uf, e.tipo_pessoa, e.especie, e.serie, e.documento, e.cfop,
              lpad(CAST(coalesce(e.cst_icms, 0) AS text), 3, '0'),
              CAST(row_number() OVER (PARTITION BY e.id_nota_fiscal ORDER BY e.codigo_produto COLLATE "C", e.numero_item) AS integer),
              e.codigo_produto, e.quantidade, e.valor_total_produtos, e.valor_desconto, e.base_calculo_icms,
              e.base_calculo_icms_st, e.vlr_ipi_item, e.aliquota_icms
         FROM entradas e WHERE e.tipo_registro_54 IN ('I', 'E', 'L', 'A')
       UNION ALL
       SELECT 'ENTRADA', e.id_nota_fiscal, NULL, max(e.cnpj_cpf), max(e.uf), max(e.tipo_pessoa), max(e.especie), max(e.serie),
              max(e.documento), max(e.cfop), NULL, 991, NULL, 0, 0, sum(e.valor_frete), 0, 0, 0, 0
         FROM entradas e WHERE e.tipo_registro_54 IN ('I', 'E', 'A') AND e.valor_frete > 0
        GROUP BY e.id_nota_fiscal
       UNION ALL
       SELECT 'ENTRADA', e.id_nota_fiscal, NULL, max(e.cnpj_cpf), max(e.uf), max(e.tipo_pessoa), max(e.especie), max(e.serie),
              max(e.documento), max(e.cfop), NULL, 999, NULL, 0, 0, sum(e.valor_despesas_acessorias), 0, 0, 0, 0
         FROM entradas e WHERE e.tipo_registro_54 = 'I' AND e.valor_despesas_acessorias > 0
        GROUP BY e.id_nota_fiscal)
SELECT '54' AS tipo, cnpj_cpf AS cpf_cnpj, uf, tipo_pessoa, especie, serie, documento, cfop,
       CASE WHEN numero_item > 990 THEN '   ' ELSE coalesce(cst_icms, '000') END AS cst_icms, numero_item,
       codigo_produto, coalesce(quantidade, 0) AS quantidade, coalesce(total_item, 0) AS total_item,
       coalesce(valor_desconto, 0) AS valor_desconto, coalesce(base_calculo_icms, 0) AS base_calculo_icms,
       coalesce(base_calculo_icms_st, 0) AS base_calculo_icms_st, coalesce(valor_ipi, 0) AS valor_ipi,
       coalesce(aliquota_icms, 0) AS aliquota_icms, origem
  FROM linhas
 ORDER BY serie, documento, numero_item, cfop, codigo_produto COLLATE "C", origem, id_nota_fiscal, id_item_nota
