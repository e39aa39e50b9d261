-- Record 88E (GRF): the products of the GRF entry items with their code in the GRF table, one line
-- per company and product.
SELECT DISTINCT '88' AS tipo, 'E' AS subtipo, korva.so_numero(g.cnpj_empresa) AS cnpj_cpf,
       korva.so_numero(g.inscricao_empresa) AS ie, g.codigo_produto, s.codigo_produto_grf AS codigo_produto_sefaz,
       NULL AS brancos
  FROM korva_fis.v_sintegra_itens_grf g
  LEFT JOIN korva_fis.produto_sefaz_grf s ON s.codigo_produto = g.codigo_produto
 WHERE g.codigo_empresa IN (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)))
   AND g.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
 ORDER BY cnpj_cpf, ie, g.codigo_produto, codigo_produto_sefaz
