-- The synthetic company of bench_efd_bloco0: company 1 in São Paulo, December 2024 (period 1), with
-- :itens items (a product on a material each), :participantes participants and :linhas item lines,
-- half of them on output notes and half on entry notes of five lines each, plus description changes,
-- unit conversions, observations and CIAP assets.
\set ON_ERROR_STOP on
SET synchronous_commit = off;

\ir ../common/empresa.sql
UPDATE korva.config_korva SET data_inicio_cest = DATE '2016-01-01';

INSERT INTO korva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
  ('UN', 'Unidade'), ('CX', 'Caixa'), ('KG', 'Quilograma'), ('PC', 'Peça'), ('LT', 'Litro');
INSERT INTO korva_mat.familia (codigo_familia, descricao) VALUES (1, 'Mercadorias');

INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, tipo_pessoa, cgc, rg_inscricao, uf,
                                codigo_municipio, endereco, numero, bairro)
SELECT g, g, 'Participante sintético número ' || g || ' Comércio e Representações Ltda', 'J',
       lpad((10000000 + g)::text, 8, '0') || '000100', lpad((110000000000 + g)::text, 12, '0'), 'SP', '3550308',
       'Rua Sintética ' || (g % 500), (g % 2000)::text, 'Bairro ' || (g % 90)
  FROM generate_series(1, :participantes) g;
INSERT INTO korva_fin.cliente (codigo_cliente, id_entidade)
SELECT g, g FROM generate_series(2, :participantes, 2) g;

INSERT INTO korva_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida, classificacao_fiscal,
                                tipo_item_efd, aliquota_icms_interna, codigo_familia, data_cadastro)
SELECT g, 'Material sintético ' || g, 'P', (ARRAY['UN', 'KG', 'PC', 'LT'])[1 + g % 4],
       lpad((84710000 + g % 9000)::text, 8, '0'), '00', CASE WHEN g % 3 = 0 THEN NULL ELSE 18 END, 1, DATE '2020-01-02'
  FROM generate_series(1, :itens) g;
INSERT INTO korva_ven.produto (codigo_produto, codigo_material, descricao, codigo_barras, classificacao_fiscal,
                               codigo_unidade_medida, cest, principal, data_cadastro)
SELECT 'P' || lpad(g::text, 6, '0'), g, 'Produto sintético número ' || g, (7890000000000 + g)::text,
       lpad((84710000 + g % 9000)::text, 8, '0'), (ARRAY['UN', 'KG', 'PC', 'LT'])[1 + g % 4],
       CASE WHEN g % 7 = 0 THEN '01.001.00' END, 1, DATE '2020-01-02'
  FROM generate_series(1, :itens) g;
INSERT INTO korva_mat.conversao_unidade (codigo_material, codigo_unidade_medida, fator_conversao)
SELECT g, 'CX', 12 FROM generate_series(10, :itens, 10) g;
INSERT INTO korva.parametro_log (tabela, campo, chave, valor_anterior, valor_novo, data, usuario)
SELECT 'KORVA_VEN.PRODUTO', 'DESCRICAO', 'P' || lpad(g::text, 6, '0'), 'Descrição antiga ' || g,
       'Produto sintético número ' || g, TIMESTAMP '2024-12-10 10:00:00' + (g % 20) * INTERVAL '1 day', 'BENCH'
  FROM generate_series(1, :itens, 10) g;

-- Notes of five lines: outputs to every participant and of every item, entries the same.
INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, registro_efd, modelo, cod_sit, serie, documento, data_emissao,
        data_saida_entrada, origem, uf_empresa, id_entidade, cnpj_cpf, ie, razao_social, uf, tipo_pessoa,
        codigo_municipio, codigo_cliente, numero_item, codigo_produto, codigo_material, descricao, ncm, quantidade,
        unidade, valor_unitario, valor_total_produtos, valor_contabil, cfop, cst_icms, aliquota_icms, gtin,
        observacoes)
SELECT l, 1000000 + (l - 1) / 5, 1, 'C100', '55', '00', '1', ((l - 1) / 5)::text,
       DATE '2024-12-01' + ((l - 1) / 5) % 31, DATE '2024-12-01' + ((l - 1) / 5) % 31, 'V', 'SP',
       e.id_entidade, e.cgc, e.rg_inscricao, e.nome, 'SP', 'J', '3550308', e.id_entidade,
       1 + (l - 1) % 5, 'P' || lpad(m::text, 6, '0'), m, 'Produto sintético número ' || m,
       lpad((84710000 + m % 9000)::text, 8, '0'), 2, CASE WHEN l % 20 = 0 AND m % 10 = 0 THEN 'CX' ELSE NULL END,
       10, 20, 20, (ARRAY[5102, 5405, 6102, 6108, 5910])[1 + l % 5], 0, 18, (7890000000000 + m)::text,
       CASE WHEN ((l - 1) / 5) % 10 = 0 THEN 'Observação da nota ' || ((l - 1) / 5) END
  FROM generate_series(1, :linhas / 2) l
  JOIN LATERAL (SELECT 1 + (l - 1) % :itens AS m) x ON true
  JOIN korva_ven.entidade e ON e.id_entidade = 1 + ((l - 1) / 5) % :participantes;
INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, registro_efd, modelo, cod_sit, serie, documento, data_emissao,
        data_saida_entrada, origem, uf_empresa, id_entidade, cnpj_cpf, ie, razao_social, uf, tipo_pessoa,
        codigo_municipio, numero_item, codigo_produto, codigo_material, descricao, ncm, quantidade, unidade,
        valor_unitario, valor_total_produtos, valor_contabil, cfop, cst_icms, aliquota_icms, gtin, observacoes)
SELECT 10000000 + l, 2000000 + (l - 1) / 5, 1, 'C100', '55', '00', '1', ((l - 1) / 5)::text,
       DATE '2024-12-01' + ((l - 1) / 5) % 31, DATE '2024-12-01' + ((l - 1) / 5) % 31, 'FE', 'SP',
       e.id_entidade, e.cgc, e.rg_inscricao, e.nome, 'SP', 'J', '3550308',
       1 + (l - 1) % 5, CASE WHEN m % 2 = 0 THEN 'P' || lpad(m::text, 6, '0') END, m, 'Material sintético ' || m,
       lpad((84710000 + m % 9000)::text, 8, '0'), 3, CASE WHEN m % 10 = 0 THEN 'CX' ELSE NULL END,
       10, 30, 30, (ARRAY[1102, 1403, 2102, 1556])[1 + l % 4], 0, 12, 'SEM GTIN',
       CASE WHEN ((l - 1) / 5) % 10 = 0 THEN 'Observação da entrada ' || ((l - 1) / 5) END
  FROM generate_series(1, :linhas / 2) l
  JOIN LATERAL (SELECT 1 + ((l - 1) * 3) % :itens AS m) x ON true
  JOIN korva_ven.entidade e ON e.id_entidade = 1 + ((l - 1) / 5 * 7) % :participantes;
UPDATE korva_fis.v_nota_saida_icms v SET unidade = p.codigo_unidade_medida
  FROM korva_ven.produto p WHERE p.codigo_produto = v.codigo_produto AND v.unidade IS NULL;
UPDATE korva_fis.v_nota_entrada_icms v SET unidade = m.codigo_unidade_medida
  FROM korva_mat.material m WHERE m.codigo_material = v.codigo_material AND v.unidade IS NULL;
INSERT INTO korva_fis.observacao_livro (id_nota_fiscal, observacao)
SELECT 1000000 + n, 'Observação do livro da nota ' || n FROM generate_series(0, :linhas / 10 - 1, 20) n;

-- CIAP: assets bought in the year with a cost object and an acquisition account each.
INSERT INTO korva_fis.conta_contabil (codigo_empresa, classificacao, conta, descricao, data_cadastro, grupo_conta)
VALUES (1, '1.2.3', '123', 'Imobilizado', DATE '2020-01-02', '01'),
       (1, '1.2.3.01', '12301', 'Máquinas e equipamentos', DATE '2020-01-02', '01');
INSERT INTO korva_fis.categoria (id_categoria, descricao, codigo_conta_contabil_aquisicao)
SELECT 1, 'Máquinas', codigo_conta_contabil FROM korva_fis.conta_contabil WHERE classificacao = '1.2.3.01';
INSERT INTO korva_ger.objeto_custo (id_objeto_custo, codigo_empresa, codigo, descricao, data_cadastro)
SELECT g, 1, 'CC-' || g, 'Centro de custo ' || g, DATE '2020-01-02' FROM generate_series(1, 20) g;
INSERT INTO korva_fis.bem (id_bem, codigo_empresa, codigo_bem, descricao, id_categoria, data_aquisicao,
                           valor_original_ciap, sequencial_item_entrada, id_objeto_custo, localizacao, vida_util)
SELECT g, 1, 'BEM-' || g, 'Bem sintético ' || g, 1, DATE '2024-01-10', 4800, 10000000 + g, 1 + g % 20,
       'Depósito ' || g, 10
  FROM generate_series(1, 200) g;
INSERT INTO korva_fis.conta_corrente_ciap (id_bem, numero_parcela, valor, data_referencia)
SELECT b, n, 100, (DATE '2024-01-01' + make_interval(months => n - 1))::date
  FROM generate_series(1, 200) b, generate_series(1, 12) n;

ANALYZE;
