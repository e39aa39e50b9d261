-- ICMS/IPI apuração of the demo company: the periods of 2024 (January to November closed, December
-- open), history codes of every category, obligation codes, book parameters, the accounting office,
-- and the December documents, computed by the apuração routines.
--
-- December by hand (company 1, SP):
--   outputs   NF 1001 SP 5102  10.000,00 at 18% = 1.800,00 ICMS, IPI 1.000,00
--             NF 1002 RJ 6102   5.000,00 at 12% =   600,00
--             NF 1003 MG 6403   4.000,00 at 12% =   480,00, ICMS-ST to MG 600,00
--             NF 1004 BA 6108   2.000,00 at  7% =   140,00, DIFAL to BA 270,00, FCP to BA 40,00
--             NF 1005 PR 6108   1.000,00 at 12% =   120,00, DIFAL to PR 75,00
--             NF 1006 cancelled
--   entries   NF 5501 SP 1102   6.000,00 at 18% = 1.080,00 ICMS, IPI 300,00
--             NF 5502 PR 2102   3.000,00 at 12% =   360,00
--             NF 5503 RJ 2556     500,00 use and consumption, no credit (rate difference 30,00)
--             NF 5504 MG 2411   1.000,00 at 12% =   120,00, returned ICMS-ST 150,00
--   entries of the ledger: credit reversal 40,00, other credits 100,00; November carries 1.250,00
--   ICMS: debits 3.140,00 + 40,00 = 3.180,00; credits 1.560,00 + 100,00 + 1.250,00 = 2.910,00;
--         to pay 270,00
--   IPI:  1.000,00 - 300,00 = 700,00 to pay
--   ICMS-ST MG 600,00 - 150,00 = 450,00; DIFAL BA 270,00, PR 75,00; FCP BA 40,00

UPDATE korva_fis.empresa
   SET perfil_efd = 'A', gera_bloco_1010_efd_fiscal = 0, gera_bloco_1010 = 0, gera_bloco_1400 = 0,
       gera_registro_c197_pcat66 = 0, gera_registro_d197_pcat66 = 0, versao_pref = '0210',
       gerar_registro_c197 = 0
 WHERE codigo_empresa = 1;

INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_pessoa, cgc, rg_inscricao, uf, email, telefone) VALUES
  (100, 100, 'Escritório Contábil Paulista Ltda', 'Contábil Paulista', 'J', '11222333000181', '110042490114', 'SP', 'contato@contabilpaulista.com.br', '1132104400'),
  (201, 201, 'Mercado Central Paulista Ltda', 'Mercado Central', 'J', '04252011000110', '110042490114', 'SP', NULL, NULL),
  (202, 202, 'Casa Carioca Comércio Ltda', 'Casa Carioca', 'J', '33000167000101', '81281640', 'RJ', NULL, NULL),
  (203, 203, 'Distribuidora Mineira Ltda', 'Distribuidora Mineira', 'J', '17167412000113', '0623079040081', 'MG', NULL, NULL),
  (204, 204, 'Maria das Graças Souza', NULL, 'F', '52998224725', NULL, 'BA', NULL, NULL),
  (205, 205, 'João Carlos Pereira', NULL, 'F', '11144477735', NULL, 'PR', NULL, NULL),
  (301, 301, 'Atacadista Bandeirante Ltda', 'Bandeirante', 'J', '60746948000112', '114814878119', 'SP', NULL, NULL),
  (302, 302, 'Indústria Paranaense S.A.', 'Paranaense', 'J', '76535764000143', '1011234567', 'PR', NULL, NULL),
  (303, 303, 'Papelaria Guanabara Ltda', 'Guanabara', 'J', '42498600000171', '78542147', 'RJ', NULL, NULL);

INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, uf, situacao) VALUES
  (100, 100, 'Escritório Contábil Paulista Ltda', 'SP', 'A'),
  (301, 301, 'Atacadista Bandeirante Ltda', 'SP', 'A'),
  (302, 302, 'Indústria Paranaense S.A.', 'PR', 'A'),
  (303, 303, 'Papelaria Guanabara Ltda', 'RJ', 'A');

-- History codes: one per category of the book, the presumed credit, the returned sales and the funds.
INSERT INTO korva_fis.historico_icms
       (id_historico_icms, descricao, codigo_subitem, descricao_fundamentacao_legal, tipo, estorno,
        extra_apuracao, efd_gia, dief, codigo_ajuste) VALUES
  (1, 'Outros débitos', 2.90, 'Outros débitos - RICMS/SP, art. 85', 'D', 0, 0, 1, 0, 'SP009999'),
  (2, 'Estorno de créditos', 3.10, 'Estorno de crédito - RICMS/SP, art. 67', 'C', 1, 0, 1, 0, 'SP019999'),
  (3, 'Outros créditos', 7.90, 'Outros créditos - RICMS/SP, art. 61', 'C', 0, 0, 1, 0, 'SP029999'),
  (4, 'Estorno de débitos', 8.10, 'Estorno de débito - RICMS/SP, art. 88', 'D', 1, 0, 1, 0, 'SP039999'),
  (5, 'Deduções', 14.10, 'Deduções do imposto apurado', 'E', 0, 0, 1, 0, 'SP049999'),
  (6, 'Valores recolhidos ou a recolher extra-apuração', NULL, 'Débitos especiais', 'D', 0, 1, 1, 0, 'SP059999'),
  (7, 'Crédito outorgado', 7.20, 'Crédito outorgado - RICMS/SP, Anexo III', 'C', 0, 0, 1, 0, 'SP020001'),
  (8, 'Devoluções de saídas com crédito outorgado', 2.20, 'Estorno do crédito outorgado das devoluções', 'D', 0, 0, 1, 0, 'SP000001'),
  (9, 'FEEF', NULL, 'Fundo Estadual de Equilíbrio Fiscal', 'D', 0, 1, 1, 0, 'MT050001'),
  (10, 'FUNDERSUL', NULL, 'Recolhimento da contribuição destinada ao FUNDERSUL', 'D', 0, 1, 1, 0, 'MS050002'),
  (11, 'FUNDEINFRA', NULL, 'Contribuição ao Fundo Estadual de Infraestrutura', 'T', 0, 0, 1, 0, 'GO200001');

INSERT INTO korva_fis.historico_ipi
       (id_historico_ipi, descricao, codigo_subitem, descricao_fundamentacao_legal, tipo, estorno, extra_apuracao, efd_gia) VALUES
  (1, 'Outros débitos de IPI', NULL, 'RIPI, art. 262', 'D', 0, 0, 1),
  (2, 'Estorno de créditos de IPI', NULL, 'RIPI, art. 254', 'C', 1, 0, 1),
  (3, 'Outros créditos de IPI', NULL, 'RIPI, art. 225', 'C', 0, 0, 1),
  (4, 'Estorno de débitos de IPI', NULL, 'RIPI, art. 262', 'D', 1, 0, 1),
  (5, 'Deduções de IPI', NULL, 'RIPI, art. 262', 'E', 0, 0, 1);

INSERT INTO korva_fis.parametro_livros (codigo_empresa, codigo_receita_difal, id_tabela_obrigacao_difal)
VALUES (1, '063-2', 4);

INSERT INTO korva_ven.parametros (codigo_empresa, gerar_contribuicao_fundeinfra, recolhimento_fundeinfra, dia_vencimento_fundeinfra)
VALUES (1, 0, NULL, 20);

INSERT INTO korva_mat.categoria_nota_entrada (id_categoria_nota_entrada, descricao, codigo_ajuste_dif_aliquota) VALUES
  (1, 'Compra para comercialização', NULL),
  (2, 'Uso e consumo', NULL),
  (3, 'Devolução de venda', NULL);
INSERT INTO korva_ven.categoria_pedido (id_categoria_pedido, descricao) VALUES
  (1, 'Venda de mercadorias'),
  (2, 'Venda a consumidor final');

-- The periods of 2024, ids 1 (January) to 12 (December).
INSERT INTO korva_fis.apuracao_icms
       (id_apuracao_icms, codigo_empresa, ano, mes, tipo, data_inicial, data_final, nome_contador, cpf_contador,
        crc_contador, id_entidade_escritorio, id_historico_icms, usuario_apuracao, data_apuracao,
        usuario_fechamento, data_fechamento)
SELECT m, 1, 2024, m, 'P', make_date(2024, m, 1), (make_date(2024, m, 1) + interval '1 month - 1 day')::date,
       'Ana Paula Ribeiro', '39053344705', 'SP-123456/O-8', 100, 8,
       CASE WHEN m < 12 THEN 'DEMO' END,
       CASE WHEN m < 12 THEN (make_date(2024, m, 1) + interval '1 month 4 days 9 hours')::timestamp(0) END,
       CASE WHEN m < 12 THEN 'DEMO' END,
       CASE WHEN m < 12 THEN (make_date(2024, m, 1) + interval '1 month 4 days 10 hours')::timestamp(0) END
  FROM generate_series(1, 12) m;
SELECT setval('korva_fis.sq_apuracao_icms', 12);

-- November: the CIAP credit that December carries.
INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, codigo_ajuste, observacao, valor, origem, automatico)
VALUES (11, 3, 'SP029999', 'Crédito de ativo imobilizado - CIAP', 1250.00, 'M', 0);
UPDATE korva_fis.apuracao_icms
   SET total_credito = 1250.00, saldo_credor_transportar = 1250.00
 WHERE id_apuracao_icms = 11;

-- The IPI ledger rows the closed periods got at their apuração.
INSERT INTO korva_fis.apuracao_ipi
       (id_apuracao_ipi, codigo_empresa, ano, mes, data_inicial, data_final, tipo_escrituracao, atividade_preponderante,
        nome_contador, cpf_contador, crc_contador, id_entidade_escritorio, usuario_apuracao, data_apuracao,
        usuario_fechamento, data_fechamento)
SELECT id_apuracao_icms, codigo_empresa, ano, mes, data_inicial, data_final, tipo_escrituracao, atividade_preponderante,
       nome_contador, cpf_contador, crc_contador, id_entidade_escritorio, usuario_apuracao, data_apuracao,
       usuario_fechamento, data_fechamento
  FROM korva_fis.apuracao_icms
 WHERE data_fechamento IS NOT NULL;

-- December: payment data of the own ICMS and the entries typed by the user.
UPDATE korva_fis.apuracao_icms
   SET id_tabela_obrigacao_icms = 1, codigo_receita_efd = '046-2', data_vencimento_recolher = DATE '2025-01-20'
 WHERE id_apuracao_icms = 12;
INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, codigo_ajuste, observacao, valor, origem, automatico) VALUES
  (12, 2, 'SP019999', 'Mercadoria perdida em sinistro', 40.00, 'M', 0),
  (12, 3, 'SP029999', 'Crédito de ativo imobilizado - CIAP', 100.00, 'M', 0);

-- December outputs.
INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, serie, documento, chave_nfe, data_emissao, data_saida_entrada,
        situacao_nfe, cod_sit, origem, id_categoria_pedido, categoria, uf_empresa, valor_total_nota,
        id_entidade, cnpj_cpf, ie, razao_social, uf, tipo_pessoa, consumidor_final,
        numero_item, ncm, codigo_produto, descricao, quantidade, unidade, valor_unitario, valor_total_produtos,
        valor_contabil, cfop, cst_icms, base_calculo_icms, aliquota_icms, valor_icms,
        cst_ipi, base_calculo_ipi, aliquota_ipi, vlr_ipi_item,
        base_calculo_icms_st, aliquota_icms_st, valor_icms_st,
        base_calculo_icms_uf_destino, aliq_icms_interna_uf_destino, aliquota_icms_inter,
        vlr_icms_inter_uf_destino_tot, vlr_combate_pobreza_tot, cst_pis, cst_cofins) VALUES
  (1, 1001, 1, '1', '1001', '35241247318295000102550010000010011000010010', '2024-12-02', '2024-12-02', 'A', '00', 'V', 1, 'Venda de mercadorias', 'SP', 11000.00,
   201, '04252011000110', '110042490114', 'Mercado Central Paulista Ltda', 'SP', 'J', 0,
   1, '84713012', 'NB-14', 'Notebook 14 polegadas', 100, 'UN', 100.00, 10000.00,
   11000.00, 5102, 0, 10000.00, 18, 1800.00, 50, 10000.00, 10, 1000.00, 0, 0, 0, 0, 0, 0, 0, 0, '01', '01'),
  (2, 1002, 1, '1', '1002', '35241247318295000102550010000010021000010020', '2024-12-05', '2024-12-05', 'A', '00', 'V', 1, 'Venda de mercadorias', 'SP', 5000.00,
   202, '33000167000101', '81281640', 'Casa Carioca Comércio Ltda', 'RJ', 'J', 0,
   1, '85171231', 'CEL-5G', 'Telefone celular 5G', 50, 'UN', 100.00, 5000.00,
   5000.00, 6102, 0, 5000.00, 12, 600.00, 53, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '01', '01'),
  (3, 1003, 1, '1', '1003', '35241247318295000102550010000010031000010030', '2024-12-10', '2024-12-10', 'A', '00', 'V', 1, 'Venda de mercadorias', 'SP', 4600.00,
   203, '17167412000113', '0623079040081', 'Distribuidora Mineira Ltda', 'MG', 'J', 0,
   1, '85044010', 'CARR-65', 'Carregador 65 W', 400, 'UN', 10.00, 4000.00,
   4600.00, 6403, 10, 4000.00, 12, 480.00, 53, 0, 0, 0, 6000.00, 18, 600.00, 0, 0, 0, 0, 0, '01', '01'),
  (4, 1004, 1, '1', '1004', '35241247318295000102550010000010041000010040', '2024-12-12', '2024-12-12', 'A', '00', 'V', 2, 'Venda a consumidor final', 'SP', 2000.00,
   204, '52998224725', NULL, 'Maria das Graças Souza', 'BA', 'F', 1,
   1, '84713012', 'NB-14', 'Notebook 14 polegadas', 20, 'UN', 100.00, 2000.00,
   2000.00, 6108, 0, 2000.00, 7, 140.00, 53, 0, 0, 0, 0, 0, 0, 2000.00, 20.5, 7, 270.00, 40.00, '01', '01'),
  (5, 1005, 1, '1', '1005', '35241247318295000102550010000010051000010050', '2024-12-16', '2024-12-16', 'A', '00', 'V', 2, 'Venda a consumidor final', 'SP', 1000.00,
   205, '11144477735', NULL, 'João Carlos Pereira', 'PR', 'F', 1,
   1, '85171231', 'CEL-5G', 'Telefone celular 5G', 10, 'UN', 100.00, 1000.00,
   1000.00, 6108, 0, 1000.00, 12, 120.00, 53, 0, 0, 0, 0, 0, 0, 1000.00, 19.5, 12, 75.00, 0, '01', '01'),
  (6, 1006, 1, '1', '1006', '35241247318295000102550010000010061000010060', '2024-12-18', '2024-12-18', 'C', '02', 'V', 1, 'Venda de mercadorias', 'SP', 0,
   201, '04252011000110', '110042490114', 'Mercado Central Paulista Ltda', 'SP', 'J', 0,
   1, '85044010', 'CARR-65', 'Carregador 65 W', 0, 'UN', 0, 0,
   0, 5102, 0, 0, 0, 0, 53, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '01', '01');

-- December entries.
INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, serie, documento, chave_nfe, data_emissao, data_saida_entrada,
        cod_sit, origem, id_categoria_nota_entrada, categoria, uf_empresa, valor_total_nota, valor_difal,
        id_entidade, cnpj_cpf, ie, razao_social, uf, tipo_pessoa,
        numero_item, codigo_material, ncm, descricao, quantidade, unidade, valor_unitario, valor_total_produtos,
        valor_contabil, cfop, cst_icms, base_calculo_icms, aliquota_icms, valor_icms, valor_icms_outras,
        cst_ipi, base_calculo_ipi, aliquota_ipi, vlr_ipi_item,
        base_calculo_icms_st, aliquota_icms_st, valor_icms_st,
        diferencial_aliquota_icms, valor_icms_diferencial, cst_pis, cst_cofins) VALUES
  (101, 5501, 1, '1', '5501', '35241260746948000112550010000055011000055010', '2024-12-02', '2024-12-03', '00', 'FE', 1, 'Compra para comercialização', 'SP', 6300.00, 0,
   301, '60746948000112', '114814878119', 'Atacadista Bandeirante Ltda', 'SP', 'J',
   1, 5001, '84713012', 'Notebook 14 polegadas', 60, 'UN', 100.00, 6000.00,
   6300.00, 1102, 0, 6000.00, 18, 1080.00, 0, 49, 6000.00, 5, 300.00, 0, 0, 0, 0, 0, '50', '50'),
  (102, 5502, 1, '1', '5502', '41241276535764000143550010000055021000055020', '2024-12-06', '2024-12-09', '00', 'FE', 1, 'Compra para comercialização', 'PR', 3000.00, 0,
   302, '76535764000143', '1011234567', 'Indústria Paranaense S.A.', 'PR', 'J',
   1, 5002, '85044010', 'Carregador 65 W', 300, 'UN', 10.00, 3000.00,
   3000.00, 2102, 0, 3000.00, 12, 360.00, 0, 49, 0, 0, 0, 0, 0, 0, 0, 0, '50', '50'),
  (103, 5503, 1, '1', '5503', '33241242498600000171550010000055031000055030', '2024-12-10', '2024-12-11', '00', 'FE', 2, 'Uso e consumo', 'SP', 500.00, 30.00,
   303, '42498600000171', '78542147', 'Papelaria Guanabara Ltda', 'RJ', 'J',
   1, 9001, '48202000', 'Material de escritório', 50, 'UN', 10.00, 500.00,
   500.00, 2556, 90, 0, 0, 0, 500.00, 49, 0, 0, 0, 0, 0, 0, 6, 30.00, '98', '98'),
  (104, 5504, 1, '1', '5504', '31241217167412000113550010000055041000055040', '2024-12-19', '2024-12-20', '00', 'DS', 3, 'Devolução de venda', 'SP', 1150.00, 0,
   203, '17167412000113', '0623079040081', 'Distribuidora Mineira Ltda', 'MG', 'J',
   1, 5003, '85044010', 'Carregador 65 W', 100, 'UN', 10.00, 1000.00,
   1150.00, 2411, 10, 1000.00, 12, 120.00, 0, 49, 0, 0, 0, 1500.00, 18, 150.00, 0, 0, '50', '50');
SELECT setval('korva_nfe.sq_item_nota', 1000);

-- Ledger accounts of the items.
INSERT INTO korva_fis.conta_contabil (codigo_empresa, classificacao, conta, descricao) VALUES
  (1, '1.1.3.01', '1130101', 'Estoque de mercadorias para revenda'),
  (1, '3.1.1.01', '3110101', 'Receita de venda de mercadorias'),
  (1, '4.2.1.05', '4210105', 'Material de escritório');
UPDATE korva_fis.v_nota_saida_icms SET cod_cta_item = '3.1.1.01';
UPDATE korva_fis.v_nota_entrada_icms
   SET cod_cta_item = CASE WHEN cfop = 2556 THEN '4.2.1.05' ELSE '1.1.3.01' END;
SELECT setval('korva_nfe.sq_nota_fiscal', 10000);

-- December computed as the ledger window's apurar does, in its order.
CALL pkg_apuracao_icms.apurar_feef(1, DATE '2024-12-01', DATE '2024-12-31', 12, 0, 1);
CALL pkg_apuracao_icms.apurar_fundersul(1, DATE '2024-12-01', DATE '2024-12-31', 12, 0, 1);
CALL pkg_apuracao_icms.apurar_fundeinfra(1, DATE '2024-12-01', DATE '2024-12-31', 12, 0, NULL);
CALL pkg_apuracao_icms_st.apurar_icms_st(12);
CALL pkg_apuracao_difal.apurar_difal(12);
CALL pkg_apuracao_icms.gerar_apuracao_icms(1, DATE '2024-12-01', DATE '2024-12-31', 12, 0, 1);

-- Payment data of the states due in December.
UPDATE korva_fis.apuracao_icms_st
   SET id_tabela_obrigacao_icms = 999, codigo_receita_efd = '100099', data_vencimento_recolher = DATE '2025-01-09'
 WHERE id_apuracao_icms = 12;
UPDATE korva_fis.apuracao_difal
   SET id_tabela_obrigacao_icms = CASE origem WHEN 'D' THEN 4 ELSE 7 END,
       codigo_receita_efd = CASE origem WHEN 'D' THEN '100102' ELSE '100129' END,
       data_vencimento_recolher = DATE '2025-01-09'
 WHERE id_apuracao_icms = 12;

-- The demo starts with an empty call log.
TRUNCATE korva_fis.log_chamada_apuracao;
