-- The rest of the demo company's December 2024, so that every block of the EFD ICMS/IPI file has
-- lines to write: NF-e of several items, CFOPs and ICMS-ST rates in and out, an export, a consumer
-- note (NFC-e) and a cancelled one, a CF-e SAT, fiscal-printer coupons with their Z reduction, an
-- electricity bill, a telecom bill, transport documents in and out, the March purchase of the CIAP
-- forklift with its installments, the inventory of 31/12, a production order with its batch and
-- requisition, card receipts and the export's invoice.
--
-- The ledger's figures of the month stay those of 300_apuracao_icms.sql (ICMS debits 3.180,00,
-- credits 2.910,00, to pay 270,00; IPI 700,00; ICMS-ST MG 450,00; DIFAL BA 270,00, PR 75,00; FCP BA
-- 40,00): the apuração sums the ICMS, IPI, ICMS-ST, DIFAL and FCP of every item of the month, so each
-- document below carries none of them to the ledger, as its operation does:
--   outputs   goods already taxed by substitution (CFOP 5405, 5910, CST 60), a demonstration
--             shipment (5912) and an export (7102, CST 41), the transport service whose ICMS the
--             taker owes (5353, CST 90);
--   entries   goods bought under substitution (1403: the supplier withheld the ICMS-ST, which the ST
--             ledger does not count for this CFOP, and there is no own credit), a Simples Nacional
--             supplier and carrier (no ICMS credit), electricity and telecommunication of a trading
--             company (no credit), the forklift of March (its ICMS is credited through the CIAP
--             ledger, the 100,00 of "Crédito de ativo imobilizado - CIAP" in December's entries).
-- At the end the month is computed again, as the ledger window does, so that the stored results
-- include the new documents' CFOPs.
--
-- Note ids: outputs 1007-1401, entries 4001 and 5505-5509; item ids from 2001.

-- ---- The ledger's notes: participants' cities, corrected registrations, items and customers ----------

UPDATE korva_fis.v_nota_entrada_icms
   SET codigo_produto = CASE id_nota_fiscal WHEN 5501 THEN 'NB-14' ELSE 'CARR-65' END,
       codigo_material = CASE id_nota_fiscal WHEN 5501 THEN 5001 ELSE 5002 END
 WHERE id_nota_fiscal IN (5501, 5502, 5504);

-- ---- Entries --------------------------------------------------------------------------------------------

INSERT INTO korva_mat.categoria_nota_entrada (id_categoria_nota_entrada, descricao) VALUES
  (4, 'Aquisição de ativo imobilizado'),
  (5, 'Compra para industrialização'),
  (6, 'Energia, comunicação e fretes');

INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, registro_efd, modelo, cod_sit, especie, serie, documento,
        chave_nfe, data_emissao, data_saida_entrada, origem, id_categoria_nota_entrada, uf_empresa, id_entidade,
        simples_nacional, numero_item, codigo_material, codigo_produto, descricao, quantidade, unidade,
        valor_unitario, valor_total_produtos, cfop, cst_icms, base_calculo_icms_st, aliquota_icms_st, valor_icms_st,
        cst_pis, cst_cofins, gtin, cod_cta_item, codigo_bem_inicial, id_categoria_bem, tipo_ligacao,
        codigo_grupo_tensao, codigo_municipio_origem, codigo_municipio_destino, modalidade_frete, observacoes) VALUES
  -- March: the forklift, from Paraná (CIAP).
  (2001, 4001, 1, 'C100', '55', '00', 'NFE', '1', '77120', '41240376535764000143550010000771201771207716',
   '2024-03-08', '2024-03-11', 'FE', 4, 'SP', 302, 0, 1, 9301, NULL, 'Empilhadeira elétrica 2,5 t', 1, 'UN',
   40000.00, 40000.00, 2551, 0, 0, 0, 0, '98', '98', 'SEM GTIN', '1.2.3.02', 'EMP-001', 1, NULL, NULL, NULL, NULL,
   0, 'Crédito do ICMS de 4.800,00 pelo CIAP em 48 parcelas.'),
  -- Goods under substitution: batteries by the card, cables by the box of ten.
  (2002, 5508, 1, 'C100', '55', '00', 'NFE', '1', '88123', '35241255667788000186550010000881231881238810',
   '2024-12-02', '2024-12-03', 'FE', 1, 'SP', 307, 0, 1, 5005, 'PILHA-AA', NULL, 300, 'UN',
   5.00, 1500.00, 1403, 10, 2100.00, 18, 108.00, '50', '50', NULL, '1.1.3.01', NULL, NULL, NULL, NULL, NULL, NULL,
   0, 'ICMS retido por substituição tributária: base 3.780,00, imposto 194,40.'),
  (2003, 5508, 1, 'C100', '55', '00', 'NFE', '1', '88123', '35241255667788000186550010000881231881238810',
   '2024-12-02', '2024-12-03', 'FE', 1, 'SP', 307, 0, 2, 5006, 'CABO-USB', NULL, 20, 'CX',
   60.00, 1200.00, 1403, 10, 1680.00, 18, 86.40, '50', '50', '17897318295057', '1.1.3.01', NULL, NULL, NULL, NULL,
   NULL, NULL, 0, 'ICMS retido por substituição tributária: base 3.780,00, imposto 194,40.'),
  -- The carrier of the batteries and cables (Simples Nacional).
  (2004, 5507, 1, 'D100', '57', '00', 'CTE', '1', '4871', '35241243456789000100570010000048711487148718',
   '2024-12-03', '2024-12-03', 'FE', 6, 'SP', 306, 1, 1, 9103, NULL, 'Frete sobre compras', 1, 'UN',
   180.00, 180.00, 1353, 90, 0, 0, 0, '50', '50', NULL, '1.1.3.01', NULL, NULL, NULL, NULL, '3518800', '3550308',
   1, 'Transportador optante pelo Simples Nacional.'),
  -- Electricity of the shop and warehouse.
  (2005, 5505, 1, 'C500', '06', '00', 'NFEE', '1', '2024120455', NULL,
   '2024-12-05', '2024-12-06', 'FE', 6, 'SP', 304, 0, 1, 9101, NULL, 'Energia elétrica', 2450, 'KWH',
   0.80, 1960.00, 1253, 0, 0, 0, 0, '50', '50', NULL, '4.2.1.05', NULL, NULL, 3, 14, NULL, NULL,
   9, 'Consumo de 05/11/2024 a 04/12/2024.'),
  -- Telephone and internet.
  (2006, 5506, 1, 'D500', '22', '00', 'NFST', '1', '558812', NULL,
   '2024-12-08', '2024-12-10', 'FE', 6, 'SP', 305, 0, 1, 9102, NULL, 'Serviço de telecomunicação', 1, 'UN',
   389.90, 389.90, 1303, 0, 0, 0, 0, '70', '70', NULL, '4.2.1.05', NULL, NULL, NULL, NULL, NULL, NULL,
   9, 'Telefonia e internet de dezembro de 2024.'),
  -- Backpacks for the kits (Simples Nacional).
  (2007, 5509, 1, 'C100', '55', '00', 'NFE', '1', '3310', '35241261239874000190550010000033101331033102',
   '2024-12-11', '2024-12-12', 'FE', 5, 'SP', 308, 1, 1, 5010, NULL, NULL, 10, 'UN',
   45.00, 450.00, 1101, 90, 0, 0, 0, '50', '50', 'SEM GTIN', '1.1.3.01', NULL, NULL, NULL, NULL, NULL, NULL,
   0, 'Documento emitido por ME ou EPP optante pelo Simples Nacional.');

-- No ICMS or IPI credit on any of them; what the supplier charged is "other" in the book.
UPDATE korva_fis.v_nota_entrada_icms
   SET valor_contabil = valor_total_produtos + valor_icms_st,
       valor_icms_outras = valor_total_produtos + valor_icms_st,
       emissao_propria = 0
 WHERE id_item_nota BETWEEN 2001 AND 2099;

-- ---- Outputs --------------------------------------------------------------------------------------------

INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, tipo_item, registro_efd, modelo, cod_sit, situacao_nfe,
        especie, serie, documento, chave_nfe, data_emissao, data_saida_entrada, origem, id_categoria_pedido,
        categoria, id_pdv, uf_empresa, id_entidade, consumidor_final, numero_item, codigo_produto, quantidade,
        unidade, valor_unitario, valor_total_produtos, cfop, cst_icms, cst_pis, cst_cofins, sub_operacao,
        modalidade_frete, cod_cta_item, observacoes) VALUES
  -- To Lojas Litoral: goods taxed by substitution, with ten cables as a bonus.
  (2101, 1007, 1, 'P', 'C100', '55', '00', 'A', 'NFE', '1', '1007', '35241247318295000102550010000010071100710073',
   '2024-12-04', '2024-12-04', 'V', 1, 'Venda de mercadorias', NULL, 'SP', 206, 0, 1, 'PILHA-AA', 200, 'UN', 8.50,
   1700.00, 5405, 60, '01', '01', NULL, 0, '3.1.1.01',
   'ICMS retido anteriormente por substituição tributária. Bonificação de 10 cabos USB-C.'),
  (2102, 1007, 1, 'P', 'C100', '55', '00', 'A', 'NFE', '1', '1007', '35241247318295000102550010000010071100710073',
   '2024-12-04', '2024-12-04', 'V', 1, 'Venda de mercadorias', NULL, 'SP', 206, 0, 2, 'CABO-USB', 100, 'UN', 12.00,
   1200.00, 5405, 60, '01', '01', NULL, 0, '3.1.1.01',
   'ICMS retido anteriormente por substituição tributária. Bonificação de 10 cabos USB-C.'),
  (2103, 1007, 1, 'P', 'C100', '55', '00', 'A', 'NFE', '1', '1007', '35241247318295000102550010000010071100710073',
   '2024-12-04', '2024-12-04', 'V', 1, 'Venda de mercadorias', NULL, 'SP', 206, 0, 3, 'CABO-USB', 10, 'UN', 12.00,
   120.00, 5910, 60, '49', '49', NULL, 0, '3.1.1.01',
   'ICMS retido anteriormente por substituição tributária. Bonificação de 10 cabos USB-C.'),
  -- Two notebooks lent to Lojas Litoral for demonstration.
  (2104, 1008, 1, 'P', 'C100', '55', '00', 'A', 'NFE', '1', '1008', '35241247318295000102550010000010081100810083',
   '2024-12-06', '2024-12-06', 'V', 1, 'Venda de mercadorias', NULL, 'SP', 206, 0, 1, 'NB-14', 2, 'UN', 100.00,
   200.00, 5912, 41, '49', '49', NULL, 0, '1.1.3.01', 'Remessa para demonstração: retorno em até 60 dias.'),
  -- Export to Paraguay.
  (2105, 1009, 1, 'P', 'C100', '55', '00', 'A', 'NFE', '1', '1009', '35241247318295000102550010000010091100910093',
   '2024-12-09', '2024-12-11', 'V', 1, 'Venda de mercadorias', NULL, 'SP', 207, 0, 1, 'CARR-65', 500, 'UN', 10.00,
   5000.00, 7102, 41, '08', '08', 'exp', 0, '3.1.1.01', 'Exportação: DU-E 24BR0012345678.'),
  (2106, 1009, 1, 'P', 'C100', '55', '00', 'A', 'NFE', '1', '1009', '35241247318295000102550010000010091100910093',
   '2024-12-09', '2024-12-11', 'V', 1, 'Venda de mercadorias', NULL, 'SP', 207, 0, 2, 'CEL-5G', 20, 'UN', 100.00,
   2000.00, 7102, 41, '08', '08', 'exp', 0, '3.1.1.01', 'Exportação: DU-E 24BR0012345678.'),
  -- Consumer notes of the shop: one paid by card, one cancelled.
  (2107, 1101, 1, 'P', 'C100', '65', '00', 'A', 'NFCE', '2', '101', '35241247318295000102650020000001011101101018',
   '2024-12-13', '2024-12-13', 'V', 2, 'Venda a consumidor final', NULL, 'SP', NULL, 1, 1, 'PILHA-AA', 4, 'UN', 8.50,
   34.00, 5405, 60, '01', '01', NULL, 9, '3.1.1.01', NULL),
  (2108, 1101, 1, 'P', 'C100', '65', '00', 'A', 'NFCE', '2', '101', '35241247318295000102650020000001011101101018',
   '2024-12-13', '2024-12-13', 'V', 2, 'Venda a consumidor final', NULL, 'SP', NULL, 1, 2, 'CABO-USB', 1, 'UN', 15.00,
   15.00, 5405, 60, '01', '01', NULL, 9, '3.1.1.01', NULL),
  (2109, 1102, 1, 'P', 'C100', '65', '02', 'C', 'NFCE', '2', '102', '35241247318295000102650020000001021102101027',
   '2024-12-13', '2024-12-13', 'V', 2, 'Venda a consumidor final', NULL, 'SP', NULL, 1, 1, 'PILHA-AA', 1, 'UN', 8.50,
   8.50, 5405, 60, '01', '01', NULL, 9, '3.1.1.01', NULL),
  -- CF-e SAT of the shop's second cashier, paid by card.
  (2110, 1201, 1, 'P', 'C800', '59', '00', 'A', 'CFE', '1', '000123', '35241247318295000102599000123450001231234560',
   '2024-12-14', '2024-12-14', 'V', 2, 'Venda a consumidor final', 2, 'SP', NULL, 1, 1, 'PILHA-AA', 2, 'UN', 8.50,
   17.00, 5405, 60, '01', '01', NULL, 9, '3.1.1.01', NULL),
  -- Fiscal-printer coupons of 16/12, summarised by the day's Z reduction.
  (2111, 1301, 1, 'P', 'C400', '2D', '00', 'A', 'CF', 'E01', '004521', NULL,
   '2024-12-16', '2024-12-16', 'V', 2, 'Venda a consumidor final', 1, 'SP', NULL, 1, 1, 'PILHA-AA', 2, 'UN', 8.50,
   17.00, 5405, 60, '01', '01', NULL, 9, '3.1.1.01', NULL),
  (2112, 1301, 1, 'P', 'C400', '2D', '00', 'A', 'CF', 'E01', '004521', NULL,
   '2024-12-16', '2024-12-16', 'V', 2, 'Venda a consumidor final', 1, 'SP', NULL, 1, 2, 'CABO-USB', 1, 'UN', 15.00,
   15.00, 5405, 60, '01', '01', NULL, 9, '3.1.1.01', NULL),
  (2113, 1302, 1, 'P', 'C400', '2D', '00', 'A', 'CF', 'E01', '004522', NULL,
   '2024-12-16', '2024-12-16', 'V', 2, 'Venda a consumidor final', 1, 'SP', NULL, 1, 1, 'PILHA-AA', 4, 'UN', 8.50,
   34.00, 5405, 60, '01', '01', NULL, 9, '3.1.1.01', NULL),
  -- Transport of Lojas Litoral's goods from São Paulo to Santos.
  (2114, 1401, 1, 'S', 'D100', '57', '00', 'A', 'CTE', '1', '48', '35241247318295000102570010000000481048000487',
   '2024-12-19', '2024-12-19', 'V', 1, 'Venda de mercadorias', NULL, 'SP', 206, 0, 1, 'SERV-FRETE', 1, 'UN', 350.00,
   350.00, 5353, 90, '01', '01', NULL, 0, '3.1.1.01', 'ICMS da prestação devido pelo tomador do serviço.');

-- Participants, customers and items of the notes, from their records; no ICMS or IPI debit on any of
-- the new outputs.
UPDATE korva_fis.v_nota_saida_icms n
   SET cnpj_cpf = e.cgc, ie = e.rg_inscricao, razao_social = e.nome, codigo_municipio = e.codigo_municipio,
       uf = e.uf, tipo_pessoa = e.tipo_pessoa, codigo_cliente = c.codigo_cliente
  FROM korva_ven.entidade e
  LEFT JOIN korva_fin.cliente c ON c.id_entidade = e.id_entidade
 WHERE e.id_entidade = n.id_entidade;
UPDATE korva_fis.v_nota_entrada_icms n
   SET cnpj_cpf = e.cgc, ie = e.rg_inscricao, razao_social = e.nome, codigo_municipio = e.codigo_municipio,
       uf = e.uf, tipo_pessoa = e.tipo_pessoa
  FROM korva_ven.entidade e
 WHERE e.id_entidade = n.id_entidade;

UPDATE korva_fis.v_nota_saida_icms n
   SET codigo_material = p.codigo_material, ncm = coalesce(n.ncm, p.classificacao_fiscal),
       descricao = coalesce(n.descricao, p.descricao), gtin = coalesce(p.codigo_barras, 'SEM GTIN')
  FROM korva_ven.produto p
 WHERE p.codigo_produto = n.codigo_produto;
UPDATE korva_fis.v_nota_entrada_icms n
   SET ncm = coalesce(n.ncm, m.classificacao_fiscal), descricao = coalesce(n.descricao, m.nome),
       gtin = coalesce(n.gtin, p.codigo_barras, 'SEM GTIN')
  FROM korva_mat.material m
  LEFT JOIN korva_ven.produto p ON p.codigo_material = m.codigo_material AND p.principal = 1
 WHERE m.codigo_material = n.codigo_material;

UPDATE korva_fis.v_nota_saida_icms
   SET valor_contabil = valor_total_produtos, valor_icms_isentas = valor_total_produtos
 WHERE id_item_nota BETWEEN 2101 AND 2199 AND cst_icms IN (40, 41);
UPDATE korva_fis.v_nota_saida_icms
   SET valor_contabil = valor_total_produtos, valor_icms_outras = valor_total_produtos
 WHERE id_item_nota BETWEEN 2101 AND 2199 AND cst_icms NOT IN (40, 41);

UPDATE korva_fis.v_nota_saida_icms n
   SET valor_total_nota = t.total
  FROM (SELECT id_nota_fiscal, sum(valor_contabil) AS total FROM korva_fis.v_nota_saida_icms
         WHERE id_item_nota BETWEEN 2101 AND 2199 GROUP BY id_nota_fiscal) t
 WHERE t.id_nota_fiscal = n.id_nota_fiscal;
UPDATE korva_fis.v_nota_entrada_icms n
   SET valor_total_nota = t.total
  FROM (SELECT id_nota_fiscal, sum(valor_contabil) AS total FROM korva_fis.v_nota_entrada_icms
         WHERE id_item_nota BETWEEN 2001 AND 2099 GROUP BY id_nota_fiscal) t
 WHERE t.id_nota_fiscal = n.id_nota_fiscal;

SELECT setval('korva_nfe.sq_item_nota', greatest(2200, (SELECT last_value FROM korva_nfe.sq_item_nota)));

-- Book observations.
INSERT INTO korva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, observacao) VALUES
  (101, 1007, 'Operação com mercadorias sujeitas ao regime de substituição tributária: ICMS retido anteriormente.'),
  (102, 5508, 'Entrada de mercadorias com ICMS retido pelo fornecedor por substituição tributária.'),
  (103, 1401, 'ICMS da prestação de serviço de transporte devido pelo tomador.');
SELECT setval('korva_fis.sq_observacao_livro', greatest(200, (SELECT last_value FROM korva_fis.sq_observacao_livro)));

-- The transport document of the output note 1401: São Paulo to Santos.
INSERT INTO korva_fis.cte (id_cte, id_nota_fiscal, chave_cte, codigo_cidade_inicio, codigo_cidade_fim) VALUES
  (1, 1401, '35241247318295000102570010000000481048000487', 3550308, 3548500);

-- ---- Fiscal printer, SAT, Z reduction ------------------------------------------------------------------

INSERT INTO korva_fin.pdv (id_pdv, codigo_empresa, codigo_pdv, serie_nota, modelo_documento_efd, modelo_ecf,
                           numero_serie, codigo_caixa, sat_numero_serie_equipamento) VALUES
  (1, 1, 'ECF01', 'E01', '2D', 'KV-2100 FI', 'KV0119ECF000001234567', '001', NULL),
  (2, 1, 'SAT01', NULL, '59', NULL, NULL, '002', '900012345');

INSERT INTO korva_fis.reducao_z (id_reducao_z, id_pdv, codigo_empresa, data, cro, crz, coo_final, grande_total,
                                 venda_bruta) VALUES
  (1, 1, 1, '2024-12-16', 1, 312, 4523, 185432.70, 66.00);
INSERT INTO korva_fis.reducao_z_item (id_reducao_z, codigo_totalizador, descricao, carga_tributaria, valor_acumulado) VALUES
  (1, 'F1', 'Substituição tributária', 0, 66.00);

-- The point of sale of every note of a cashier or of an order.
INSERT INTO korva_mat.nota_saida (id_nota_fiscal, codigo_empresa, id_pdv, id_ordem_venda) VALUES
  (1009, 1, NULL, 1), (1101, 1, NULL, NULL), (1102, 1, NULL, NULL), (1201, 1, 2, NULL),
  (1301, 1, 1, NULL), (1302, 1, 1, NULL);

-- ---- Card receipts ----------------------------------------------------------------------------------------

UPDATE korva_fis.empresa SET gerar_registro_1601 = 1 WHERE codigo_empresa = 1;

INSERT INTO korva_pdv.cartao_operadora (id_cartao_operadora, descricao, id_entidade) VALUES
  (1, 'Cartões Paulista - crédito e débito', 310);
INSERT INTO korva_pdv.cupom (id_cupom, codigo_empresa, id_pdv, id_nota_fiscal, id_categoria_pedido, data_emissao,
                             situacao, tipo_emissao_nfce, valor_total) VALUES
  (1, 1, NULL, 1101, 2, TIMESTAMP '2024-12-13 15:42:10', 'A', 1, 49.00),
  (2, 1, 2, 1201, 2, TIMESTAMP '2024-12-14 11:05:37', 'A', 1, 17.00);
INSERT INTO korva_pdv.cupom_recebimento (id_cupom_recebimento, id_cupom, forma, id_cartao_operadora, valor) VALUES
  (1, 1, 'C', 1, 49.00),
  (2, 2, 'C', 1, 17.00);

-- ---- Export -------------------------------------------------------------------------------------------------

INSERT INTO korva_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_entidade, situacao) VALUES (1, 1, 207, 'F');
INSERT INTO korva_ven.invoice (id_invoice, codigo_empresa, numero, tipo_declaracao, numero_declaracao, data_declaracao,
                               numero_bl, data_bl, data_averbacao_sd, codigo_pais_destino) VALUES
  (1, 1, 'INV-2024-015', 2, '24BR0012345678', '2024-12-10', 'CRT-PY-24-00871', '2024-12-11', '2024-12-13', 5860);
INSERT INTO korva_ven.container (id_container, id_invoice, id_ordem_venda, numero, exportacao_indireta) VALUES
  (1, 1, 1, 'CNT-2024-015', 0);

-- ---- CIAP installments of the forklift: March to December ------------------------------------------------

INSERT INTO korva_fis.conta_corrente_ciap (id_bem, numero_parcela, valor, data_referencia, ativo)
SELECT 1, n, 100.00, (DATE '2024-03-01' + make_interval(months => n - 1))::date, 1
  FROM generate_series(1, 10) n;

-- ---- Production: ten kits of a notebook and a backpack ----------------------------------------------------

INSERT INTO korva_pcp.familia (id_familia, descricao, ordem_custo) VALUES (1, 'Kits de informática', 1);
INSERT INTO korva_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, dias_producao, tipo_processo) VALUES
  (1, 1, 'Montagem de kits', 2, 'P');
INSERT INTO korva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, situacao, data_fechamento,
                                  id_familia, data_encerramento, operacao, producao_conjunta, origem) VALUES
  (1, 1, '2024-12-16', 'F', TIMESTAMP '2024-12-18 17:30:00', 1, TIMESTAMP '2024-12-18 17:00:00', 'P', 0, 'P');
INSERT INTO korva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_produto, quantidade_programada) VALUES
  (1, 1, 'KIT-NB', 10);
INSERT INTO korva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, codigo_produto, data_producao, tipo_movimento,
                                    quantidade, peso, id_almoxarifado) VALUES
  (1, 1, 'KIT-NB', TIMESTAMP '2024-12-18 16:00:00', 'PRD', 10, 0, 1);
INSERT INTO korva_mat.requisicao (id_requisicao, codigo_empresa, id_tabela_pcp, codigo_produto, id_almoxarifado,
                                  data_atendimento) VALUES
  (1, 1, 1, 'KIT-NB', 1, TIMESTAMP '2024-12-16 09:00:00');
INSERT INTO korva_mat.item_requisicao (id_item_requisicao, id_requisicao, codigo_material, quantidade) VALUES
  (1, 1, 5001, 10),
  (2, 1, 5010, 10);

-- December writes block K (complete layout, one production document per month).
UPDATE korva_fis.apuracao_icms
   SET gera_bloco_k = 1, bloco_k_completo = 0, tipo_doc_bloco_k = 0
 WHERE id_apuracao_icms = 12;

-- ---- Stock and the inventory of 31/12/2024 -----------------------------------------------------------------

INSERT INTO korva_mat.estoque (codigo_material, id_almoxarifado, data, quantidade, custo_medio) VALUES
  (5001, 1, '2024-11-30', 110, 95.00), (5001, 1, '2024-12-31', 38, 95.00),
  (5001, 2, '2024-12-06', 2, 95.00),
  (5002, 1, '2024-11-30', 720, 7.50), (5002, 1, '2024-12-31', 120, 7.50),
  (5004, 1, '2024-11-30', 95, 80.00), (5004, 1, '2024-12-31', 15, 80.00),
  (5005, 1, '2024-12-31', 94, 5.00),
  (5006, 1, '2024-12-31', 90, 6.00),
  (5007, 1, '2024-12-18', 10, 140.00),
  (5010, 1, '2024-12-12', 10, 45.00), (5010, 1, '2024-12-16', 0, 45.00);

INSERT INTO korva_fis.inventario_efd (id_inventario_efd, empresa, data_inicial, data_final, data_base, cod_item,
                                      descricao, unid, qtd, vl_unit, vl_item, ind_prop, cod_part,
                                      codigo_almoxarifado) VALUES
  (1, '1', '2024-12-01', '2024-12-31', '2024-12-31', 'NB-14', 'Notebook 14 polegadas', 'UN', 38, 95.00, 3610.00, 0, NULL, NULL),
  (2, '1', '2024-12-01', '2024-12-31', '2024-12-31', 'NB-14', 'Notebook 14 polegadas', 'UN', 2, 95.00, 190.00, 1, '206', '02'),
  (3, '1', '2024-12-01', '2024-12-31', '2024-12-31', 'CARR-65', 'Carregador 65 W', 'UN', 120, 7.50, 900.00, 0, NULL, NULL),
  (4, '1', '2024-12-01', '2024-12-31', '2024-12-31', 'CEL-5G', 'Telefone celular 5G', 'UN', 15, 80.00, 1200.00, 0, NULL, NULL),
  (5, '1', '2024-12-01', '2024-12-31', '2024-12-31', 'PILHA-AA', 'Pilha alcalina AA - cartela com 4', 'UN', 94, 5.00, 470.00, 0, NULL, NULL),
  (6, '1', '2024-12-01', '2024-12-31', '2024-12-31', 'CABO-USB', 'Cabo USB-C 1 m', 'UN', 90, 6.00, 540.00, 0, NULL, NULL),
  (7, '1', '2024-12-01', '2024-12-31', '2024-12-31', 'KIT-NB', 'Kit notebook 14 polegadas com mochila', 'UN', 10, 140.00, 1400.00, 0, NULL, NULL);
SELECT setval('korva_fis.sq_inventario_efd', 7);

-- ---- December computed again, as the ledger window's apurar does ---------------------------------------------

CALL pkg_apuracao_icms.apurar_feef(1, DATE '2024-12-01', DATE '2024-12-31', 12, 0, 1);
CALL pkg_apuracao_icms.apurar_fundersul(1, DATE '2024-12-01', DATE '2024-12-31', 12, 0, 1);
CALL pkg_apuracao_icms.apurar_fundeinfra(1, DATE '2024-12-01', DATE '2024-12-31', 12, 0, NULL);
CALL pkg_apuracao_icms_st.apurar_icms_st(12);
CALL pkg_apuracao_difal.apurar_difal(12);
CALL pkg_apuracao_icms.gerar_apuracao_icms(1, DATE '2024-12-01', DATE '2024-12-31', 12, 0, 1);
TRUNCATE korva_fis.log_chamada_apuracao;
