-- The C100 family of the demo company's December 2024, around the notes of 610_documentos_dezembro.sql:
-- the PIS and COFINS of the NF-e and of the goods bought under substitution, a model 1 note of goods
-- taxed by substitution (no own ICMS and no ICMS-ST on it: the ledger's figures stay) sold on two
-- installments and carried by the freight supplier, its observation and book observation, and the
-- CAT 66 credit of the goods bought under substitution with its own book observation.
--
-- Note id 1010, item ids 2201-2202, book observations 120-121, titles 1-2.

-- PIS 1,65% and COFINS 7,6% (non-cumulative regime) of the NF-e sold and bought.
UPDATE korva_fis.v_nota_saida_icms
   SET base_calculo_pis = valor_total_produtos, aliquota_pis = 1.65,
       valor_pis = valor_total_produtos * 1.65 / 100,
       base_calculo_cofins = valor_total_produtos, aliquota_cofins = 7.6,
       valor_cofins = valor_total_produtos * 7.6 / 100
 WHERE id_nota_fiscal IN (1007, 1009) AND cst_pis = '01';
UPDATE korva_fis.v_nota_entrada_icms
   SET base_calculo_pis = valor_total_produtos, aliquota_pis = 1.65,
       valor_pis = valor_total_produtos * 1.65 / 100,
       base_calculo_cofins = valor_total_produtos, aliquota_cofins = 7.6,
       valor_cofins = valor_total_produtos * 7.6 / 100
 WHERE id_nota_fiscal = 5508;

-- A model 1 note (printed in the office's form set) to Lojas Litoral: batteries and cables under
-- substitution, freight paid by the issuer.
INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, tipo_item, registro_efd, modelo, cod_sit, situacao_nfe,
        especie, serie, documento, data_emissao, data_saida_entrada, origem, id_categoria_pedido, categoria,
        uf_empresa, id_entidade, consumidor_final, numero_item, codigo_produto, quantidade, unidade,
        valor_unitario, valor_total_produtos, valor_contabil, valor_icms_outras, cfop, cst_icms, cst_pis,
        cst_cofins, base_calculo_pis, aliquota_pis, valor_pis, base_calculo_cofins, aliquota_cofins,
        valor_cofins, modalidade_frete, valor_frete, cod_cta_item, observacoes) VALUES
  (2201, 1010, 1, 'P', 'C100', '01', '00', NULL, 'NF', '1', '1010', '2024-12-20', '2024-12-20', 'V', 1,
   'Venda de mercadorias', 'SP', 206, 0, 1, 'PILHA-AA', 120, 'UN', 8.50, 1020.00, 1020.00, 1020.00, 5405, 60,
   '01', '01', 1020.00, 1.65, 16.83, 1020.00, 7.6, 77.52, 0, 30.00, '3.1.1.01',
   'ICMS retido anteriormente por substituição tributária. Pagamento em duas parcelas.'),
  (2202, 1010, 1, 'P', 'C100', '01', '00', NULL, 'NF', '1', '1010', '2024-12-20', '2024-12-20', 'V', 1,
   'Venda de mercadorias', 'SP', 206, 0, 2, 'CABO-USB', 15, 'UN', 12.00, 180.00, 180.00, 180.00, 5405, 60,
   '01', '01', 180.00, 1.65, 2.97, 180.00, 7.6, 13.68, 0, 0, '3.1.1.01',
   'ICMS retido anteriormente por substituição tributária. Pagamento em duas parcelas.');
UPDATE korva_fis.v_nota_saida_icms n
   SET cnpj_cpf = e.cgc, ie = e.rg_inscricao, razao_social = e.nome, codigo_municipio = e.codigo_municipio,
       uf = e.uf, tipo_pessoa = e.tipo_pessoa, codigo_cliente = c.codigo_cliente, valor_total_nota = 1200.00
  FROM korva_ven.entidade e
  LEFT JOIN korva_fin.cliente c ON c.id_entidade = e.id_entidade
 WHERE e.id_entidade = n.id_entidade AND n.id_nota_fiscal = 1010;
UPDATE korva_fis.v_nota_saida_icms n
   SET codigo_material = p.codigo_material, ncm = p.classificacao_fiscal, descricao = p.descricao,
       gtin = coalesce(p.codigo_barras, 'SEM GTIN')
  FROM korva_ven.produto p
 WHERE p.codigo_produto = n.codigo_produto AND n.id_nota_fiscal = 1010;
SELECT setval('korva_nfe.sq_item_nota', greatest(2300, (SELECT last_value FROM korva_nfe.sq_item_nota)));
SELECT setval('korva_nfe.sq_nota_fiscal', greatest(1010, (SELECT last_value FROM korva_nfe.sq_nota_fiscal)));

-- Its bill of two installments and its carrier, the freight supplier.
INSERT INTO korva_fin.titulo_receber (id_titulo_receber, codigo_empresa, id_nota_fiscal, especie, documento, parcela,
                                      data_emissao, data_vencimento, valor) VALUES
  (1, 1, 1010, 'DUP', '1010', 1, '2024-12-20', '2025-01-20', 600.00),
  (2, 1, 1010, 'DUP', '1010', 2, '2024-12-20', '2025-02-20', 600.00);
INSERT INTO korva_nfe.nota_fiscal_transporte (id_nota_fiscal, id_transportador, placa, uf_placa, quantidade_volumes,
                                              peso_bruto, peso_liquido) VALUES
  (1010, 304, 'FRT2E45', 'SP', 6, 48.500, 45.000);

-- Book observations: the model 1 note's, and the CAT 66 credit of the goods bought under substitution.
INSERT INTO korva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, observacao) VALUES
  (120, 1010, 'Operação com mercadorias sujeitas ao regime de substituição tributária: ICMS retido anteriormente.'),
  (121, 5508, 'Crédito do ICMS retido nas entradas conforme Portaria CAT 66/2018.');
INSERT INTO korva_nfe.nota_fiscal_ajuste (id_apuracao_icms, id_nota_fiscal, tipo_nota, cfop, cst, tipo_ajuste,
                                          cod_ajuste, decricao, aliquota_icms, base_calculo_icms, valor_icms,
                                          outros_valores, id_observacao_livro) VALUES
  (12, 5508, 'E', 1403, 10, 'PC', 'SP10090718', 'Ressarcimento do ICMS retido - Portaria CAT 66/2018', 18,
   300.00, 54.00, 0, 121);
