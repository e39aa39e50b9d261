-- Records of the demo company that its December documents use and block 0 of the EFD ICMS/IPI file
-- lists: the participants' addresses and cities, new customers and suppliers, the card operator, the
-- items with their materials, units, families and unit conversion, a changed description, the chart
-- of accounts above the ledger's accounts, the forklift of the CIAP ledger with its category, account
-- and cost centre, and the warehouses.
--
-- Every CNPJ, CPF and state registration carries the right check digits; those of three participants
-- of the ledger's notes are corrected here (Casa Carioca, Indústria Paranaense, Papelaria Guanabara),
-- on the entity and on their notes.

INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES
  (3548500, 'Santos', 'SP', 3548500),
  (3509502, 'Campinas', 'SP', 3509502),
  (3518800, 'Guarulhos', 'SP', 3518800),
  (3304557, 'Rio de Janeiro', 'RJ', 3304557),
  (3106200, 'Belo Horizonte', 'MG', 3106200),
  (2927408, 'Salvador', 'BA', 2927408),
  (4106902, 'Curitiba', 'PR', 4106902);

INSERT INTO korva_fin.cep (cep, codigo_cidade, logradouro, bairro) VALUES
  ('01024000', 3550308, 'Rua da Cantareira', 'Centro'),
  ('20040030', 3304557, 'Rua do Ouvidor', 'Centro'),
  ('30130005', 3106200, 'Avenida Afonso Pena', 'Centro'),
  ('40020000', 2927408, 'Rua Chile', 'Centro'),
  ('80020310', 4106902, 'Rua XV de Novembro', 'Centro'),
  ('13060904', 3509502, 'Avenida John Boyd Dunlop', 'Jardim Ipaussurama'),
  ('81310000', 4106902, 'Rua Senador Accioly Filho', 'Cidade Industrial'),
  ('20070004', 3304557, 'Rua da Alfândega', 'Centro'),
  ('11060001', 3548500, 'Avenida Ana Costa', 'Gonzaga'),
  ('04794000', 3550308, 'Avenida das Nações Unidas', 'Vila Gertrudes'),
  ('04571000', 3550308, 'Avenida Engenheiro Luís Carlos Berrini', 'Cidade Monções'),
  ('13082000', 3509502, 'Rodovia Anhanguera', 'Jardim Santa Mônica'),
  ('07220000', 3518800, 'Rua Harry Simonsen', 'Cumbica'),
  ('03307000', 3550308, 'Rua Tuiuti', 'Tatuapé'),
  ('01418200', 3550308, 'Alameda Santos', 'Cerqueira César');

-- The ledger's participants: addresses, cities and the corrected registrations.
UPDATE korva_ven.entidade e
   SET cep = v.cep, endereco = v.endereco, numero = v.numero, bairro = v.bairro,
       codigo_municipio = v.municipio, rg_inscricao = coalesce(v.inscricao, e.rg_inscricao)
  FROM (VALUES
    (100, '01002-000', 'Rua Direita', '250', 'Sé', '3550308', NULL),
    (201, '01024-000', 'Rua da Cantareira', '306', 'Centro', '3550308', NULL),
    (202, '20040-030', 'Rua do Ouvidor', '50', 'Centro', '3304557', '81281645'),
    (203, '30130-005', 'Avenida Afonso Pena', '1500', 'Centro', '3106200', NULL),
    (204, '40020-000', 'Rua Chile', '12', 'Centro', '2927408', NULL),
    (205, '80020-310', 'Rua XV de Novembro', '700', 'Centro', '4106902', NULL),
    (301, '13060-904', 'Avenida John Boyd Dunlop', '3900', 'Jardim Ipaussurama', '3509502', NULL),
    (302, '81310-000', 'Rua Senador Accioly Filho', '1021', 'Cidade Industrial', '4106902', '1011234565'),
    (303, '20070-004', 'Rua da Alfândega', '120', 'Centro', '3304557', '78542144')
  ) AS v(id, cep, endereco, numero, bairro, municipio, inscricao)
 WHERE e.id_entidade = v.id;

INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_pessoa, cgc, rg_inscricao, uf,
                                codigo_municipio, codigo_pais, email, telefone, cep, endereco, numero, bairro) VALUES
  (206, 206, 'Lojas Litoral Comércio de Eletrônicos Ltda', 'Lojas Litoral', 'J', '12845679000107', '204123776109', 'SP',
   '3548500', NULL, 'compras@lojaslitoral.com.br', '1332218800', '11060-001', 'Avenida Ana Costa', '255', 'Gonzaga'),
  (207, 207, 'Importadora Asunción S.A.', 'Importadora Asunción', 'E', NULL, NULL, 'EX',
   NULL, 5860, 'compras@importadoraasuncion.com.py', NULL, NULL, 'Avenida Mariscal López', '1234', 'Villa Morra'),
  (304, 304, 'Energia Paulista Distribuidora S.A.', 'Energia Paulista', 'J', '20987123000175', '145734680011', 'SP',
   '3550308', NULL, NULL, '08007270196', '04794-000', 'Avenida das Nações Unidas', '14401', 'Vila Gertrudes'),
  (305, 305, 'Conecta Telecomunicações S.A.', 'Conecta', 'J', '31876543000109', '330875513121', 'SP',
   '3550308', NULL, NULL, '1031030103', '04571-000', 'Avenida Engenheiro Luís Carlos Berrini', '1376', 'Cidade Monções'),
  (306, 306, 'Transportes Rodovia Bandeirantes Ltda', 'Rodovia Bandeirantes', 'J', '43456789000100', '456123876090', 'SP',
   '3509502', NULL, 'fretes@rodoviabandeirantes.com.br', '1932457700', '13082-000', 'Rodovia Anhanguera', 'km 104', 'Jardim Santa Mônica'),
  (307, 307, 'Pilhas & Cabos Distribuidora Ltda', 'Pilhas & Cabos', 'J', '55667788000186', '567891230115', 'SP',
   '3518800', NULL, 'vendas@pilhasecabos.com.br', '1124459000', '07220-000', 'Rua Harry Simonsen', '300', 'Cumbica'),
  (308, 308, 'Mochilas Tatuapé Confecções Ltda', 'Mochilas Tatuapé', 'J', '61239874000190', '671238900020', 'SP',
   '3550308', NULL, NULL, '1120913300', '03307-000', 'Rua Tuiuti', '1800', 'Tatuapé'),
  (310, 310, 'Cartões Paulista Meios de Pagamento S.A.', 'Cartões Paulista', 'J', '77889911000146', 'ISENTO', 'SP',
   '3550308', NULL, NULL, '1130040000', '01418-200', 'Alameda Santos', '2000', 'Cerqueira César');

INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, uf, situacao)
SELECT id_entidade, id_entidade, nome, uf, 'A'
  FROM korva_ven.entidade
 WHERE id_entidade IN (304, 305, 306, 307, 308);

INSERT INTO korva_fin.cliente (codigo_cliente, id_entidade)
SELECT id_entidade, id_entidade
  FROM korva_ven.entidade
 WHERE id_entidade BETWEEN 201 AND 299;

-- ---- Items ----------------------------------------------------------------------------------------------

INSERT INTO korva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
  ('UN', 'Unidade'), ('CX', 'Caixa'), ('KWH', 'Quilowatt-hora');

INSERT INTO korva_mat.familia (codigo_familia, descricao, imprime_inventario) VALUES
  (1, 'Informática e telefonia', 1),
  (2, 'Acessórios', 1),
  (3, 'Uso e consumo', 0),
  (4, 'Ativo imobilizado', 0),
  (5, 'Serviços', 0);

INSERT INTO korva_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida, classificacao_fiscal,
                                tipo_item_efd, aliquota_icms_interna, padrao_codigo_barras, codigo_familia,
                                codigo_classificacao_item, data_cadastro) VALUES
  (5001, 'Notebook 14 polegadas', 'P', 'UN', '84713012', '00', 18, 'EAN', 1, NULL, DATE '2021-03-01'),
  (5002, 'Carregador 65 W', 'P', 'UN', '85044010', '00', 18, 'EAN', 1, NULL, DATE '2021-03-01'),
  (5004, 'Telefone celular 5G', 'P', 'UN', '85171231', '00', 18, 'EAN', 1, NULL, DATE '2022-06-15'),
  (5005, 'Pilha alcalina AA - cartela com 4', 'P', 'UN', '85061019', '00', 18, 'EAN', 2, NULL, DATE '2023-02-10'),
  (5006, 'Cabo USB-C 1 m', 'P', 'UN', '85444200', '00', 18, 'EAN', 2, NULL, DATE '2023-02-10'),
  (5007, 'Kit notebook 14 polegadas com mochila', 'P', 'UN', '84713012', '04', 18, 'EAN', 1, NULL, DATE '2024-11-20'),
  (5010, 'Mochila para notebook 15,6 polegadas', 'M', 'UN', '42021210', '01', 18, NULL, 2, NULL, DATE '2024-11-20'),
  (9001, 'Material de escritório', 'M', 'UN', '48202000', '07', NULL, NULL, 3, NULL, DATE '2020-01-02'),
  (9101, 'Energia elétrica', 'M', 'KWH', '27160000', '07', NULL, NULL, 3, '0101', DATE '2020-01-02'),
  (9102, 'Serviço de telecomunicação', 'M', 'UN', NULL, '09', NULL, NULL, 5, NULL, DATE '2020-01-02'),
  (9103, 'Frete sobre compras', 'M', 'UN', NULL, '09', NULL, NULL, 5, NULL, DATE '2020-01-02'),
  (9201, 'Serviço de transporte de cargas', 'M', 'UN', NULL, '09', NULL, NULL, 5, NULL, DATE '2024-06-03'),
  (9301, 'Empilhadeira elétrica 2,5 t', 'M', 'UN', '84271011', '08', NULL, NULL, 4, NULL, DATE '2024-03-08');

INSERT INTO korva_ven.produto (codigo_produto, codigo_material, descricao, descricao_faturamento, descricao_exportacao,
                               codigo_barras, classificacao_fiscal, codigo_unidade_medida, principal, data_cadastro) VALUES
  ('NB-14', 5001, 'Notebook 14 polegadas', 'Notebook 14 polegadas 8 GB 256 GB SSD', 'Notebook computer 14 inch',
   '7897318295012', '84713012', 'UN', 1, DATE '2021-03-01'),
  ('CARR-65', 5002, 'Carregador 65 W', 'Carregador USB-C 65 W', 'USB-C charger 65 W',
   '7897318295029', '85044010', 'UN', 1, DATE '2021-03-01'),
  ('CEL-5G', 5004, 'Telefone celular 5G', 'Telefone celular 5G 128 GB', '5G mobile phone 128 GB',
   '7897318295036', '85171231', 'UN', 1, DATE '2022-06-15'),
  ('PILHA-AA', 5005, 'Pilha alcalina AA - cartela com 4', NULL, NULL,
   '7897318295043', '85061019', 'UN', 1, DATE '2023-02-10'),
  ('CABO-USB', 5006, 'Cabo USB-C 1 m', NULL, NULL,
   '7897318295050', '85444200', 'UN', 1, DATE '2023-02-10'),
  ('KIT-NB', 5007, 'Kit notebook 14 polegadas com mochila', NULL, NULL,
   '7897318295067', '84713012', 'UN', 1, DATE '2024-11-20'),
  ('SERV-FRETE', 9201, 'Serviço de transporte de cargas', NULL, NULL,
   NULL, NULL, 'UN', 1, DATE '2024-06-03');

-- The cables are bought in boxes of ten.
INSERT INTO korva_mat.conversao_unidade (codigo_material, codigo_unidade_medida, fator_conversao) VALUES
  (5006, 'CX', 10);

-- The cable's description was shortened in December.
INSERT INTO korva.parametro_log (tabela, campo, chave, valor_anterior, valor_novo, data, usuario) VALUES
  ('KORVA_VEN.PRODUTO', 'DESCRICAO', 'CABO-USB', 'Cabo USB tipo C 1m', 'Cabo USB-C 1 m',
   TIMESTAMP '2024-12-10 14:32:05', 'DEMO');

UPDATE korva.config_korva SET data_inicio_cest = DATE '2016-01-01';

-- ---- Accounts, the forklift and its cost centre ---------------------------------------------------------

UPDATE korva_fis.conta_contabil
   SET data_cadastro = DATE '2020-01-02',
       grupo_conta = CASE WHEN classificacao LIKE '1%' THEN '01' ELSE '04' END
 WHERE codigo_empresa = 1;

INSERT INTO korva_fis.conta_contabil (codigo_empresa, classificacao, conta, descricao, data_cadastro, grupo_conta) VALUES
  (1, '1', '1', 'Ativo', DATE '2020-01-02', '01'),
  (1, '1.1', '11', 'Ativo circulante', DATE '2020-01-02', '01'),
  (1, '1.1.3', '113', 'Estoques', DATE '2020-01-02', '01'),
  (1, '1.2', '12', 'Ativo não circulante', DATE '2020-01-02', '01'),
  (1, '1.2.3', '123', 'Imobilizado', DATE '2020-01-02', '01'),
  (1, '1.2.3.02', '1230201', 'Máquinas e equipamentos', DATE '2020-01-02', '01'),
  (1, '3', '3', 'Receitas', DATE '2020-01-02', '04'),
  (1, '3.1', '31', 'Receita operacional', DATE '2020-01-02', '04'),
  (1, '3.1.1', '311', 'Receita de vendas', DATE '2020-01-02', '04'),
  (1, '4', '4', 'Custos e despesas', DATE '2020-01-02', '04'),
  (1, '4.2', '42', 'Despesas operacionais', DATE '2020-01-02', '04'),
  (1, '4.2.1', '421', 'Despesas administrativas', DATE '2020-01-02', '04');

INSERT INTO korva_fis.categoria (id_categoria, descricao, codigo_conta_contabil_aquisicao)
SELECT 1, 'Máquinas e equipamentos', c.codigo_conta_contabil
  FROM korva_fis.conta_contabil c
 WHERE c.codigo_empresa = 1 AND c.classificacao = '1.2.3.02';

INSERT INTO korva_ger.objeto_custo (id_objeto_custo, codigo_empresa, codigo, descricao, ativo, data_cadastro) VALUES
  (1, 1, 'CC-LOG', 'Logística e expedição', 1, DATE '2020-01-02'),
  (2, 1, 'CC-ADM', 'Administração', 1, DATE '2020-01-02');

-- Bought in March from Indústria Paranaense (entry note 4001): 40.000,00 at 12% = 4.800,00 of ICMS,
-- credited in 48 installments of 100,00 from March on.
INSERT INTO korva_fis.bem (id_bem, codigo_empresa, codigo_bem, descricao, id_categoria, data_aquisicao,
                           valor_original_ciap, valor_base_ciap, sequencial_item_entrada, id_objeto_custo,
                           localizacao, vida_util) VALUES
  (1, 1, 'EMP-001', 'Empilhadeira elétrica 2,5 t', 1, DATE '2024-03-11', 4800.00, 40000.00, 2001, 1,
   'Depósito central: carga, descarga e movimentação de mercadorias', 10);

-- ---- Warehouses -------------------------------------------------------------------------------------------

INSERT INTO korva_mat.almoxarifado (id_almoxarifado, codigo_empresa, codigo_almoxarifado, descricao, terceiros,
                                    id_entidade_relacionada) VALUES
  (1, 1, '01', 'Depósito central', 0, NULL),
  (2, 1, '02', 'Em demonstração - Lojas Litoral', 1, 206);
