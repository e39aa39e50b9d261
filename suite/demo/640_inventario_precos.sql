-- What the inventory options of the demo December's EFD file value the stock with besides the average
-- cost: the products' production costs of December (the same as the stock's average cost, so that
-- "Custo do Produto" and "Custo Médio Ponderado" give the inventory of 31/12 that 610 saved) and two
-- price tables for "Tabela Preço Estoque", the second one cancelled.

INSERT INTO korva_pcp.custo_produto (codigo_produto, data, custo) VALUES
  ('NB-14', '2024-12-01', 95.00), ('CARR-65', '2024-12-01', 7.50), ('CEL-5G', '2024-12-01', 80.00),
  ('PILHA-AA', '2024-12-01', 5.00), ('CABO-USB', '2024-12-01', 6.00), ('KIT-NB', '2024-12-18', 140.00);

INSERT INTO korva_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, cancelado) VALUES
  (1, 10, 'Estoque ao custo de reposição', 0),
  (2, 20, 'Estoque 2023', 1);
SELECT setval('korva_ven.sq_tabela_preco', 2);

INSERT INTO korva_ven.item_tabela_preco (sequencial_tabela_preco, codigo_produto, data_vigencia, preco) VALUES
  (1, 'NB-14', '2024-07-01', 99.90), (1, 'NB-14', '2024-12-15', 97.50),
  (1, 'CARR-65', '2024-07-01', 7.90), (1, 'CEL-5G', '2024-07-01', 82.00),
  (1, 'PILHA-AA', '2024-07-01', 5.20), (1, 'CABO-USB', '2024-07-01', 6.30),
  (1, 'KIT-NB', '2024-11-20', 145.00),
  (2, 'NB-14', '2023-01-01', 120.00);

-- The stock's ledger account that December hands to the writer for the inventory of block H (its
-- number goes to H010's COD_CTA and register 0500 declares it).
UPDATE korva_fis.apuracao_icms
   SET codigo_conta_contabil = (SELECT c.codigo_conta_contabil FROM korva_fis.conta_contabil c
                                 WHERE c.codigo_empresa = 1 AND c.classificacao = '1.1.3.01')
 WHERE id_apuracao_icms = 12;
