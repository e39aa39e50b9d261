-- The synthetic company of bench_efd_completo: the company, items, participants, notes and CIAP
-- assets of bench_efd_bloco0 (:itens items, :participantes participants, :linhas item lines on notes
-- of five lines, half outputs and half entries), and for the other blocks of December 2024: :energia
-- electricity bills (C500), :transportes transport documents (D100), a bank receivable per day (1601),
-- the saved inventory of every item (H010) and a stock of every other material in one warehouse with
-- block K on (K200).
\set ON_ERROR_STOP on
SET synchronous_commit = off;

\ir ../efd_bloco0/dados.sql

-- Electricity bills of one item from the first participants.
INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, registro_efd, modelo, cod_sit, serie, documento, data_emissao,
        data_saida_entrada, origem, uf_empresa, id_entidade, cnpj_cpf, ie, razao_social, uf, tipo_pessoa,
        codigo_municipio, numero_item, codigo_material, descricao, ncm, quantidade, unidade, valor_unitario,
        valor_total_produtos, valor_contabil, cfop, cst_icms, base_calculo_icms, aliquota_icms, valor_icms,
        tipo_ligacao, codigo_grupo_tensao, valor_total_nota)
SELECT 20000000 + g, 3000000 + g, 1, 'C500', '06', '00', '1', (500000 + g)::text, DATE '2024-12-01' + g % 28,
       DATE '2024-12-01' + g % 28, 'FE', 'SP', e.id_entidade, e.cgc, e.rg_inscricao, e.nome, 'SP', 'J', '3550308',
       1, m.codigo_material, m.nome, m.classificacao_fiscal, 1, m.codigo_unidade_medida, 250 + g % 100,
       250 + g % 100, 250 + g % 100, 1253, 90, 0, 0, 0, 3, 14, 250 + g % 100
  FROM generate_series(1, :energia) g
  JOIN korva_ven.entidade e ON e.id_entidade = 1 + g % 100
  JOIN korva_mat.material m ON m.codigo_material = 1 + g % 50;

-- CT-e of one line: freight on the purchases.
INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, registro_efd, modelo, cod_sit, serie, documento, chave_nfe,
        data_emissao, data_saida_entrada, origem, uf_empresa, id_entidade, cnpj_cpf, ie, razao_social, uf,
        tipo_pessoa, codigo_municipio, numero_item, codigo_material, descricao, ncm, quantidade, unidade,
        valor_unitario, valor_total_produtos, valor_contabil, cfop, cst_icms, base_calculo_icms, aliquota_icms,
        valor_icms, codigo_municipio_origem, codigo_municipio_destino, valor_total_nota)
SELECT 21000000 + g, 4000000 + g, 1, 'D100', '57', '00', '1', (700000 + g)::text,
       '3524126074694800011257001' || lpad(g::text, 9, '0') || '1' || lpad(g::text, 8, '0') || '0',
       DATE '2024-12-01' + g % 28, DATE '2024-12-01' + g % 28, 'FE', 'SP', e.id_entidade, e.cgc, e.rg_inscricao,
       e.nome, 'SP', 'J', '3550308', 1, m.codigo_material, m.nome, m.classificacao_fiscal, 1,
       m.codigo_unidade_medida, 120, 120, 120, 1353, 0, 120, 12, 14.40, '3550308', '3550308', 120
  FROM generate_series(1, :transportes) g
  JOIN korva_ven.entidade e ON e.id_entidade = 1 + (g * 11) % :participantes
  JOIN korva_mat.material m ON m.codigo_material = 1 + g % 50;

-- Card and intermediary receipts: a bank receivable collected on each day of the month.
INSERT INTO korva_fin.agencia (id_agencia, codigo_banco, codigo_agencia, nome, cnpj, codigo_pais, uf, codigo_municipio,
                               endereco, bairro)
VALUES (1, '341', '0912', 'Banco Sintético - Agência Paulista', '60.701.190/0912-05', 1058, 'SP', '3550308',
        'Avenida Paulista', 'Bela Vista');
INSERT INTO korva_fin.conta_corrente (id_conta_corrente, codigo_empresa, id_agencia, numero) VALUES (1, 1, 1, '12345-6');
INSERT INTO korva_fin.especie_movimento (id_especie_movimento, descricao, tipo) VALUES (1, 'Crédito em conta', 'C');
UPDATE korva_fis.empresa SET mov_receber_1601 = 1 WHERE codigo_empresa = 1;
INSERT INTO korva_fis.empresa_historico_bancario_efd (codigo_empresa, codigo_historico) VALUES (1, 60);
INSERT INTO korva_fin.movimento_bancario (id_movimento_bancario, codigo_empresa, id_conta_corrente,
                                          id_especie_movimento, codigo_historico, data_movimento, origem, valor)
SELECT g, 1, 1, 1, 60, DATE '2024-12-01' + (g - 1), 'R', 1000 + g FROM generate_series(1, 31) g;
INSERT INTO korva_fin.recebimento_titulo (id_recebimento_titulo, id_movimento_bancario, valor_bruto)
SELECT g, g, 1000 + g FROM generate_series(1, 31) g;

-- The inventory of 31/12 as the inventory editor saved it: every item.
INSERT INTO korva_fis.inventario_efd (id_inventario_efd, empresa, data_inicial, data_final, data_base, cod_item,
                                      descricao, unid, qtd, vl_unit, vl_item, ind_prop, cod_part, codigo_almoxarifado)
SELECT g, '1', DATE '2024-12-01', DATE '2024-12-31', DATE '2024-12-31', p.codigo_produto, p.descricao,
       p.codigo_unidade_medida, 1 + g % 40, 10, 10 * (1 + g % 40), 0, NULL, '01'
  FROM korva_ven.produto p
  JOIN generate_series(1, :itens) g ON p.codigo_material = g;

-- Block K on from December, with the stock of every other material in one warehouse.
UPDATE korva_fis.empresa SET data_vigencia_bloco_k = DATE '2024-01-01' WHERE codigo_empresa = 1;
UPDATE korva_fis.apuracao_icms SET gera_bloco_k = 1, bloco_k_completo = 0 WHERE id_apuracao_icms = 1;
INSERT INTO korva_mat.almoxarifado (id_almoxarifado, codigo_empresa, codigo_almoxarifado, descricao)
VALUES (1, 1, '01', 'Depósito central');
INSERT INTO korva_mat.estoque (codigo_material, id_almoxarifado, data, quantidade, custo_medio)
SELECT g, 1, DATE '2024-12-20', 5 + g % 30, 10 FROM generate_series(1, :itens, 2) g;

ANALYZE;
