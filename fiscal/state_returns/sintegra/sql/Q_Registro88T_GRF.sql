-- Record 88T (GRF): the transport of the book's GRF entry notes (category marked for GRF and for the
-- book, not cancelled or returned) of the group's companies of São Paulo, one line per note. The plate
-- is the note's when it has one that differs from the carrier's, else the carrier's, and none when the
-- transport mode (mode 1 for a note without one) uses no plate.
WITH notas AS (
  SELECT n.id_nota_fiscal, n.data_livro, n.nota_entrada, n.serie, n.especie, n.tipo_frete, n.placa_veiculo,
         n.uf_placa, korva.so_numero(x.cgc) AS cnpj_cpf, f.uf, korva.so_numero(t.cgc) AS cnpj_frete, t.uf AS uf_frete,
         korva.so_numero(t.inscricao_estadual) AS ie_frete, t.placa_veiculo AS placa_transportadora,
         t.uf_placa AS uf_placa_transportadora, m.codigo_modalidade_transporte, m.utiliza_placa
    FROM korva_mat.nota_entrada n
    JOIN korva_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
    JOIN korva_mat.categoria_nota_entrada c ON c.id_categoria_nota_entrada = n.id_categoria_nota_entrada
    JOIN korva_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
    LEFT JOIN korva_ven.entidade x ON x.id_entidade = f.id_entidade
    LEFT JOIN korva_ven.transportadora t ON t.codigo_transportadora = n.codigo_transportadora
    LEFT JOIN korva_mat.modalidade_transporte m ON m.id_modalidade_transporte = coalesce(n.id_modalidade_transporte, 1)
   WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)))
     AND e.uf = 'SP' AND coalesce(n.situacao, 'A') NOT IN ('C', 'R')
     AND c.registro_88_grf = 1 AND c.livro_fiscal = 1
     AND n.data_livro BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date))
SELECT '88' AS tipo, 'T' AS subtipo, cnpj_cpf, data_livro AS data_recebimento, uf, especie AS modelo, serie,
       nota_entrada AS numero, 'P' AS emitente, CASE WHEN tipo_frete = 'C' THEN '1' ELSE '2' END AS cif_fob,
       cnpj_frete AS cnpjcpf_frete, uf_frete, ie_frete, coalesce(codigo_modalidade_transporte, '1') AS modal,
       CASE WHEN coalesce(utiliza_placa, 0) <> 1 THEN NULL
            WHEN btrim(coalesce(placa_veiculo, '')) <> ''
                 AND placa_veiculo IS DISTINCT FROM placa_transportadora THEN replace(placa_veiculo, ' ', '')
            ELSE replace(placa_transportadora, ' ', '') END AS placa_1,
       CASE WHEN coalesce(utiliza_placa, 0) <> 1 THEN NULL
            WHEN btrim(coalesce(uf_placa, '')) <> '' AND uf_placa IS DISTINCT FROM uf_placa_transportadora THEN uf_placa
            ELSE uf_placa_transportadora END AS uf_1,
       NULL AS placa_2, NULL AS uf_2, NULL AS placa_3, NULL AS uf_3, NULL AS brancos
  FROM notas
 ORDER BY cnpj_cpf, uf, modelo, serie, numero, id_nota_fiscal
