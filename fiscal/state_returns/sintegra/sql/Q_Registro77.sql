-- Record 77: the items of the communication and telecommunication notes, numbered within the note in
-- product code order, with the line 997 of a complement note; nothing in a GRF file.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa),
     itens AS (
       SELECT n.id_nota_fiscal, n.cnpj_cpf, n.uf, n.tipo_pessoa, n.tipo_registro_77, n.serie, n.documento, n.cfop,
              CAST(row_number() OVER (PARTITION BY n.id_nota_fiscal ORDER BY n.codigo_produto COLLATE "C", n.numero_item) AS integer) AS numero_item,
              n.codigo_produto, n.quantidade, n.valor_total_produtos, n.valor_desconto, n.base_calculo_icms, n.aliquota_icms
         FROM korva_fis.v_nota_saida_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_77 = 1 AND CAST(:saida AS text) = 'S'
          AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
       UNION ALL
       SELECT n.id_nota_fiscal, n.cnpj_cpf, n.uf, n.tipo_pessoa, n.tipo_registro_77, n.serie, n.documento, n.cfop, 997,
              NULL, n.quantidade, n.valor_total_produtos, 0, n.base_calculo_icms, n.aliquota_icms
         FROM korva_fis.v_nota_saida_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_77 = 1 AND n.nota_complemento = 1 AND CAST(:saida AS text) = 'S'
          AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
       UNION ALL
       SELECT n.id_nota_fiscal, n.cnpj_cpf, n.uf, n.tipo_pessoa, n.tipo_registro_77, n.serie, n.documento, n.cfop,
              CAST(row_number() OVER (PARTITION BY n.id_nota_fiscal ORDER BY n.codigo_produto COLLATE "C", n.numero_item) AS integer),
              n.codigo_produto, n.quantidade, n.valor_total_produtos, n.valor_desconto, n.base_calculo_icms, n.aliquota_icms
         FROM korva_fis.v_nota_entrada_icms n
        WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND n.registro_77 = 1 AND CAST(:entrada AS text) = 'S'
          AND n.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))),
     series AS (SELECT i.*, coalesce(nullif(korva.so_numero(i.serie), ''), '1') AS digitos FROM itens i)
SELECT '77' AS tipo, cnpj_cpf AS cpf_cnpj, uf, tipo_pessoa,
       CASE WHEN tipo_registro_77 = 1 THEN '22' ELSE '21' END AS modelo, left(digitos, 1) AS serie,
       btrim(substr(digitos, 2, 2)) AS subserie,
       CASE WHEN length(documento) > 6 THEN right(documento, 6) ELSE documento END AS documento, cfop,
       '1' AS tipo_receita, numero_item, codigo_produto, coalesce(quantidade, 0) AS quantidade,
       coalesce(valor_total_produtos, 0) AS total_item, coalesce(valor_desconto, 0) AS valor_desconto,
       coalesce(base_calculo_icms, 0) AS base_calculo_icms, round(coalesce(aliquota_icms, 0)) AS aliquota_icms,
       '0' AS cnpj_operadora, '0' AS codigo_terminal
  FROM series
 WHERE CAST(:registro_88_grf AS integer) = 1
 ORDER BY korva.so_numero(cnpj_cpf), serie, subserie, documento, numero_item, id_nota_fiscal
