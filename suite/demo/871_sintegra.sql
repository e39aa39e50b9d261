-- The Sintegra files of December 2024: the São Paulo company's (1) and the Mato Grosso do Sul
-- company's (21).
--   SP: a GRF-marked purchase of batteries under substitution (1403, the supplier withheld the
--       ICMS-ST; no own credit, as the note 5508 of 610) in the book under a GRF category, with its
--       carrier and truck; a transport document (CT-e) of Lojas Litoral's freight (its covered note
--       in 872_sintegra_carga.sql, record 71), whose ICMS the taker owes; the export 1009 in
--       record 85. No ICMS, IPI or ICMS-ST reaches the ledger: December's figures stay those of
--       300_apuracao_icms.sql.
--   MS: twelve head of cattle bought from a rural property of the state with the producer's note,
--       exempt (no credit, no change to the MS GIA's ledger), through the cattle purchase order, its
--       reception and weighing (record 88ST); the purchase 921101 of 805 in record 88-01.
-- The deployment's software house (record 88SF of the MS file).
--
-- Note ids: 871001 (SP entry), 871101 (SP CT-e), 921201 (MS cattle entry).

INSERT INTO korva.configuracao_implantacao (chave, valor) VALUES
  ('SINTEGRA_88SF_NOME', 'Korva Sistemas de Gestão Ltda'),
  ('SINTEGRA_88SF_CNPJ', '47.318.295/0001-02'),
  ('SINTEGRA_88SF_CPF', '390.533.447-05'),
  ('SINTEGRA_88SF_FONE', '(11) 3170-2000'),
  ('SINTEGRA_88SF_EMAIL', 'suporte@korvademo.com.br');

-- ---- São Paulo: the GRF purchase ---------------------------------------------------------------------

INSERT INTO korva_mat.categoria_nota_entrada (id_categoria_nota_entrada, descricao, registro_88_grf, livro_fiscal) VALUES
  (871, 'Compra de mercadorias - GRF', 1, 1);
INSERT INTO korva_mat.modalidade_transporte (id_modalidade_transporte, descricao, codigo_modalidade_transporte, utiliza_placa)
VALUES (1, 'Rodoviário', '1', 1), (2, 'Ferroviário', '2', 0), (3, 'Aéreo', '4', 0);
INSERT INTO korva_ven.transportadora (codigo_transportadora, razao_social, cgc, inscricao_estadual, uf, placa_veiculo, uf_placa)
VALUES (871, 'Transportadora Bandeirantes Ltda', '61.789.012/0001-30', '115.667.889.110', 'SP', 'FRT 2B45', 'SP');
INSERT INTO korva_fis.produto_sefaz_grf (codigo_produto, codigo_produto_grf) VALUES ('PILHA-AA', '85061010001');

INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, sequencial_nota, codigo_empresa, registro_efd, modelo, cod_sit, especie, serie,
        documento, chave_nfe, data_emissao, data_saida_entrada, origem, id_categoria_nota_entrada, uf_empresa,
        id_entidade, simples_nacional, numero_item, codigo_material, codigo_produto, quantidade, unidade, valor_unitario,
        valor_total_produtos, valor_contabil, valor_icms_outras, cfop, cst_icms, base_calculo_icms_st,
        aliquota_icms_st, valor_icms_st, cst_pis, cst_cofins, cod_cta_item, modalidade_frete, registro_88_grf,
        observacoes) VALUES
  (871001, 871001, 871001, 1, 'C100', '55', '00', 'NFE', '1', '88200', '35241255667788000186550010000882001000882001',
   '2024-12-19', '2024-12-20', 'FE', 871, 'SP', 307, 0, 1, 5005, 'PILHA-AA', 120, 'UN', 5.00, 600.00, 600.00, 600.00,
   1403, 10, 840.00, 18, 43.20, '50', '50', '1.1.3.01', 0, 1,
   'ICMS retido por substituição tributária: base 840,00, imposto 43,20.');
INSERT INTO korva_mat.nota_entrada (id_nota_fiscal, codigo_empresa, uf, data_livro, situacao, id_categoria_nota_entrada,
                                    valor_total, codigo_fornecedor, nota_entrada, serie, especie, origem, tipo_frete,
                                    codigo_transportadora, id_modalidade_transporte, placa_veiculo, uf_placa)
VALUES (871001, 1, 'SP', '2024-12-20', 'A', 871, 600.00, 307, '88200', '1', 'NFE', 'FE', 'F', 871, 1, NULL, NULL);

-- ---- São Paulo: the CT-e of a freight ----------------------------------------------------------------
-- A CT-e of Lojas Litoral's freight to Santos (after 1401 of 610).

INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, tipo_item, registro_efd, modelo, cod_sit, situacao_nfe,
        especie, serie, documento, chave_nfe, data_emissao, data_saida_entrada, origem, id_categoria_pedido, categoria,
        uf_empresa, id_entidade, consumidor_final, numero_item, codigo_produto, quantidade, unidade, valor_unitario,
        valor_total_produtos, valor_contabil, valor_icms_outras, cfop, cst_icms, cst_pis, cst_cofins,
        modalidade_frete, cod_cta_item, registro_50, registro_54, registro_75, registro_70, registro_71, observacoes)
VALUES
  (871101, 871101, 1, 'S', 'D100', '57', '00', 'A', 'CTE', 'U', '5001', '35241247318295000102570010000050011000050014',
   '2024-12-21', '2024-12-21', 'V', 1,
   'Venda de mercadorias', 'SP', 206, 0, 1, 'SERV-FRETE', 1, 'UN', 120.00, 120.00, 120.00, 120.00, 5353, 90, '01',
   '01', 0, '3.1.1.01', 0, 0, 0, 1, 1, 'ICMS da prestação devido pelo tomador do serviço.');

-- The participants of the new notes, from their records.
UPDATE korva_fis.v_nota_saida_icms n
   SET cnpj_cpf = e.cgc, ie = e.rg_inscricao, razao_social = e.nome, codigo_municipio = e.codigo_municipio,
       uf = e.uf, tipo_pessoa = e.tipo_pessoa, valor_total_nota = n.valor_contabil,
       descricao = (SELECT p.descricao FROM korva_ven.produto p WHERE p.codigo_produto = n.codigo_produto)
  FROM korva_ven.entidade e
 WHERE e.id_entidade = n.id_entidade AND n.id_nota_fiscal = 871101;
UPDATE korva_fis.v_nota_entrada_icms n
   SET cnpj_cpf = e.cgc, ie = e.rg_inscricao, razao_social = e.nome, codigo_municipio = e.codigo_municipio,
       uf = e.uf, tipo_pessoa = e.tipo_pessoa, valor_total_nota = n.valor_contabil,
       ncm = m.classificacao_fiscal, descricao = m.nome, gtin = coalesce(p.codigo_barras, 'SEM GTIN')
  FROM korva_ven.entidade e, korva_mat.material m
  LEFT JOIN korva_ven.produto p ON p.codigo_material = m.codigo_material AND p.principal = 1
 WHERE e.id_entidade = n.id_entidade AND m.codigo_material = n.codigo_material AND n.id_nota_fiscal = 871001;

-- The export of 1009 (its invoice and container in 610).
UPDATE korva_fis.v_nota_saida_icms SET registro_85 = 1 WHERE id_nota_fiscal = 1009;

-- ---- Mato Grosso do Sul: the cattle entry ---------------------------------------------------------------

INSERT INTO korva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('CB', 'Cabeça') ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida, classificacao_fiscal,
                                tipo_item_efd, data_cadastro)
VALUES (871, 'Bovinos vivos para abate', 'M', 'CB', '01022990', '00', DATE '2024-01-02');

INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_pessoa, cgc, rg_inscricao, uf,
                                codigo_municipio)
VALUES (871, 871, 'Antônio Carlos Mendes', 'Fazenda Santa Rita', 'F', '52998224725', '283901234', 'MS', '5002704');
INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, uf, situacao)
VALUES (871, 871, 'Antônio Carlos Mendes', 'MS', 'A');
INSERT INTO korva_pec.pecuarista (id_pecuarista, id_entidade, tipo_pessoa) VALUES (871, 871, 'F');
INSERT INTO korva_pec.propriedade_rural (id_propriedade_rural, id_pecuarista, nome, cnpj_cpf, inscricao_produtor,
                                         codigo_municipio, uf)
VALUES (871, 871, 'Fazenda Santa Rita', '52998224725', '28.390.123-4', '5002704', 'MS');
INSERT INTO korva_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_propriedade_rural, data_ordem)
VALUES (871, 21, 871, '2024-12-02');
INSERT INTO korva_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_recebimento, quantidade_cabecas)
VALUES (871, 871, '2024-12-16', 12);
INSERT INTO korva_pec.pesagem_gado (id_pesagem_gado, id_recebimento_gado, data_pesagem, peso)
VALUES (871, 871, '2024-12-16', 5820.000);

INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, sequencial_nota, codigo_empresa, documento, data_emissao, data_saida_entrada,
        situacao_nfe, cod_sit, uf_empresa, valor_total_nota, id_entidade, cnpj_cpf, ie, razao_social, uf,
        tipo_pessoa, codigo_municipio, id_propriedade_rural, especie, numero_item, codigo_produto, codigo_material,
        descricao, quantidade, unidade, cfop, cst_icms, valor_contabil, valor_total_produtos, base_calculo_icms,
        aliquota_icms, valor_icms, valor_icms_isentas, valor_icms_outras, registro_88st)
VALUES
  (921201, 921201, 921201, 21, '8003', DATE '2024-12-16', DATE '2024-12-16', 'A', '00', 'MS', 34800.00, 871,
   '52998224725', '283901234', 'Antônio Carlos Mendes', 'MS', 'F', '5002704', 871, 'NFE', 1, 'BOI-GORDO', 871,
   'Bovinos para abate', 12, 'CB', 1101, 40, 34800.00, 34800.00, 0, 0, 0, 34800.00, 0, 1);
INSERT INTO korva_mat.nota_entrada (id_nota_fiscal, codigo_empresa, uf, data_livro, situacao, valor_total,
                                    codigo_fornecedor, nota_entrada, serie, especie, origem, id_propriedade_rural,
                                    id_ordem_compra_gado)
VALUES (921201, 21, 'MS', '2024-12-16', 'A', 34800.00, 871, '8003', '1', 'NFE', 'F', 871, 871);
INSERT INTO korva_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_nota_fiscal, id_entidade, modelo, serie, numero,
                                            data_emissao, id_ordem_compra_gado, id_propriedade_rural)
VALUES (871, 921201, 871, '04', '1', '15873', '2024-12-15', 871, 871);

-- The purchase from SP in record 88-01.
UPDATE korva_fis.v_nota_entrada_icms SET registro_88 = 1, tipo_registro_88 = 'I' WHERE id_nota_fiscal = 921101;
