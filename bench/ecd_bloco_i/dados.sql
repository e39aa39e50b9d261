-- The synthetic books of bench_ecd_bloco_i: company 1 in São Paulo, form "G", period 1 (2024), a chart
-- of 60 analytic accounts under six synthetic ones, and :lancamentos entries of five items each (two
-- debits, three credits) spread over the year's days, with a standard history that sends the
-- document; a balance brought from 2023 on every account.
\set ON_ERROR_STOP on
SET synchronous_commit = off;

INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES (3550308, 'São Paulo', 'SP', 3550308);
INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('01310100', 3550308);
INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cep, inscricao_municipal,
                               nire, data_nire, empresa_grande_porte, forma_escrituracao_sped)
VALUES (1, 'Empresa Sintética de Comércio Ltda', '47318295000102', '536182070017', 'SP', '01310100', '1234',
        '35212345678', DATE '2010-03-15', 0, 'G');
INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final,
                                         codigo_plano_referencial)
VALUES (1, 1, DATE '2024-01-01', DATE '2024-12-31', '1');
INSERT INTO korva_fis.configuracao_exercicio (id_configuracao_exercicio, codigo_empresa, data_inicio, data_final,
                                              contador_nome)
VALUES (1, 1, DATE '2024-01-01', DATE '2024-12-31', 'Contador Sintético');
INSERT INTO korva_fis.historico (id_historico, codigo_empresa, descricao, codigo_historico, envia_num_lanc_ecd)
VALUES (1, 1, 'Venda a prazo', 'VP', 1), (2, 1, 'Pagamento', 'PG', 0);

INSERT INTO korva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, classificacao, descricao, grupo_contas,
                                      sequencial_pai, ativa, conta, data_criacao)
SELECT c, 1, cl, d, gr, pai, 1, c::text, DATE '2020-01-01'
  FROM (VALUES (1, '1', 'ATIVO', 1, NULL::integer), (2, '1.1', 'ATIVO CIRCULANTE', 1, 1), (3, '2', 'PASSIVO', 2, NULL),
               (4, '2.1', 'PASSIVO CIRCULANTE', 2, 3), (5, '4', 'RESULTADO', 4, NULL),
               (6, '4.1', 'RECEITAS E DESPESAS', 4, 5)) v (c, cl, d, gr, pai);
INSERT INTO korva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, classificacao, descricao, grupo_contas,
                                      sequencial_pai, ativa, conta, data_criacao)
SELECT 100 + g, 1, p.classificacao || '.' || lpad(g::text, 3, '0'), 'Conta sintética ' || g, p.grupo_contas,
       p.codigo_conta_contabil, 1, (100 + g)::text, DATE '2020-01-01'
  FROM generate_series(1, 60) g
  JOIN korva_fis.conta_contabil p ON p.codigo_conta_contabil = CASE WHEN g <= 30 THEN 2 WHEN g <= 45 THEN 4 ELSE 6 END;

INSERT INTO korva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, id_filial, numero_lancamento,
                                           data_lancamento, origem, id_historico, documento, sequencial_dia)
SELECT g, 1, NULL, g, DATE '2024-01-01' + (g % 366), 1, 1 + g % 2, 'DOC-' || lpad(g::text, 7, '0'), g / 366
  FROM generate_series(1, :lancamentos) g;
INSERT INTO korva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, id_filial, numero_lancamento,
                                           data_lancamento, origem, id_historico, documento)
SELECT :lancamentos + g, 1, NULL, :lancamentos + g, DATE '2023-12-31', 1, 2, 'ABERTURA'
  FROM generate_series(1, 60) g;
INSERT INTO korva_fis.item_lancamento_contabil (id_item_lancamento, id_lancamento_contabil, sequencia,
                                                codigo_conta_contabil, tipo, valor)
SELECT g * 5 + k, g, k + 1, 101 + (g * 7 + k * 13) % 60, CASE WHEN k < 2 THEN 'D' ELSE 'C' END,
       CASE WHEN k < 2 THEN 150.00 + (g % 100) ELSE (300.00 + 2 * (g % 100)) / 3 END
  FROM generate_series(1, :lancamentos) g, generate_series(0, 4) k;
INSERT INTO korva_fis.item_lancamento_contabil (id_item_lancamento, id_lancamento_contabil, sequencia,
                                                codigo_conta_contabil, tipo, valor)
SELECT (:lancamentos + g) * 5, :lancamentos + g, 1, 100 + g, 'D', 1000.00 + g
  FROM generate_series(1, 60) g;
SELECT pkg_conta_contabil.monta_saldo_conta(1);
