-- Record 86: the items of the exported notes marked for it, one line per item and container, only of
-- the notes that record 85 listed under key 3 (the number form of the note); nothing in a GRF file.
-- The registration date as record 85 has it (the declaration's, for a declaration without one).
WITH itens AS (
  SELECT i.numero_re, coalesce(i.data_aprovacao_documento, i.data_declaracao) AS data_aprovacao_documento, e.cgc, e.inscricao_estadual, e.tipo_pessoa, n.uf_empresa,
         n.documento, n.data_emissao, n.modelo, n.serie, n.codigo_produto, n.quantidade, n.valor_unitario,
         n.valor_total_produtos, n.id_item_nota, c.id_container,
         lpad(CAST(CAST(coalesce(nullif(korva.so_numero(right(btrim(n.documento), 6)), ''), '0') AS bigint) AS text), 6, '0') AS numero
    FROM korva_fis.v_nota_saida_icms n
    JOIN korva_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
    JOIN korva_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal
    JOIN korva_ven.container c ON c.id_ordem_venda = s.id_ordem_venda
    JOIN korva_ven.invoice i ON i.id_invoice = c.id_invoice
   WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)))
     AND n.registro_86 = 1 AND CAST(:saida AS text) = 'S' AND CAST(:registro_88_grf AS integer) = 1
     AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text)))
SELECT '86' AS tipo, numero_re, to_char(data_aprovacao_documento, 'YYYYMMDD') AS data_re, cgc AS cpf_cnpj,
       inscricao_estadual AS rg_inscricao, uf_empresa AS uf, tipo_pessoa, documento,
       to_char(data_emissao, 'YYYYMMDD') AS data_emissao, modelo, serie, codigo_produto,
       coalesce(quantidade, 0) AS quantidade, coalesce(valor_unitario, 0) AS valor_unitario,
       coalesce(valor_total_produtos, 0) AS total_item, '1' AS relacionamento, NULL AS brancos
  FROM itens
 WHERE numero IN (SELECT k.caracter FROM korva.clausula_in k WHERE k.chave = 3)
 ORDER BY data_aprovacao_documento, numero_re, data_emissao, documento, id_item_nota, id_container
