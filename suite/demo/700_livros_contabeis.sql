-- The demo company's accounting books of 2022: a dotted chart (groups 1 to 4: assets, liabilities,
-- equity under 2.3, results under 3 and 4) with referential mappings, the branch with its own company
-- row, histories, cost objects, the exercise with its accountant, opening balances, a year of entries
-- on both establishments, an extemporaneous entry of 2021, the closing of 31/12/2022 (origem 9), a
-- second company of the group consolidated, Parte B accounts, LALUR, LACS and L210, and the 2022
-- period row (open). SALDO_CONTA is built from the items at the end.

-- ---- Companies and the branch ----------------------------------------------------------------------

INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, tipo_pessoa, cgc, inscricao_estadual, uf)
VALUES (2, 'Korva Demonstração Comércio Ltda - Filial Campinas', 'Korva Campinas', 'J', '47318295000293',
        'ISENTO', 'SP'),
       (3, 'Korva Serviços Administrativos Ltda', 'Korva Serviços', 'J', '28561437000113', 'ISENTO', 'SP');
UPDATE korva_fis.empresa
   SET nire = '35212345678', data_nire = DATE '2015-03-10', natureza_estabelecimento = '2062', cnae = '4789099',
       e_mail = 'contabil@korvademo.com.br', codigo_plano_referencial = '1'
 WHERE codigo_empresa IN (1, 3);

INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, id_filial, codigo_filial, ativo, coligada)
VALUES (1, 2, 2, '0002', 1, 0);

-- ---- Chart of accounts -----------------------------------------------------------------------------

CREATE FUNCTION pg_temp.conta(p_empresa integer, p_classificacao text) RETURNS integer
  LANGUAGE sql STABLE
  AS $$ SELECT codigo_conta_contabil FROM korva_fis.conta_contabil
         WHERE codigo_empresa = p_empresa AND classificacao = p_classificacao $$;

INSERT INTO korva_fis.conta_contabil (codigo_empresa, classificacao, conta, descricao)
SELECT c.empresa, c.classificacao, replace(c.classificacao, '.', ''), c.descricao
  FROM (VALUES
    (1, '1', 'Ativo'), (1, '1.1', 'Ativo circulante'), (1, '1.1.1', 'Disponível'),
    (1, '1.1.1.01', 'Caixa geral'), (1, '1.1.1.02', 'Bancos conta movimento'), (1, '1.1.1.03', 'Aplicações financeiras'),
    (1, '1.1.2', 'Créditos'), (1, '1.1.2.01', 'Clientes'), (1, '1.1.2.02', '(-) Perdas estimadas com clientes'),
    (1, '1.1.3', 'Estoques'), (1, '1.1.3.01', 'Estoque de mercadorias para revenda'),
    (1, '1.1.3.02', 'Materiais de consumo'), (1, '1.1.4', 'Tributos a recuperar'),
    (1, '1.1.4.01', 'ICMS a recuperar'), (1, '1.1.4.02', 'PIS a recuperar'), (1, '1.1.4.03', 'COFINS a recuperar'),
    (1, '1.1.4.04', 'IRPJ e CSLL antecipados'), (1, '1.1.5', 'Outros créditos'),
    (1, '1.1.5.01', 'Adiantamentos a fornecedores'), (1, '1.1.5.02', 'Adiantamentos a empregados'),
    (1, '1.2', 'Ativo não circulante'), (1, '1.2.1', 'Realizável a longo prazo'),
    (1, '1.2.1.01', 'Depósitos judiciais'), (1, '1.2.2', 'Investimentos'),
    (1, '1.2.2.01', 'Participações em controladas'), (1, '1.2.3', 'Imobilizado'),
    (1, '1.2.3.01', 'Móveis e utensílios'), (1, '1.2.3.02', 'Máquinas e equipamentos'), (1, '1.2.3.03', 'Veículos'),
    (1, '1.2.3.04', 'Computadores e periféricos'), (1, '1.2.3.05', '(-) Depreciação acumulada'),
    (1, '2', 'Passivo'), (1, '2.1', 'Passivo circulante'), (1, '2.1.1', 'Fornecedores'),
    (1, '2.1.1.01', 'Fornecedores nacionais'), (1, '2.1.2', 'Obrigações trabalhistas'),
    (1, '2.1.2.01', 'Salários a pagar'), (1, '2.1.2.02', 'INSS a recolher'), (1, '2.1.2.03', 'FGTS a recolher'),
    (1, '2.1.2.04', 'Férias a pagar'), (1, '2.1.3', 'Obrigações tributárias'), (1, '2.1.3.01', 'ICMS a recolher'),
    (1, '2.1.3.02', 'PIS a recolher'), (1, '2.1.3.03', 'COFINS a recolher'), (1, '2.1.3.04', 'IRPJ a recolher'),
    (1, '2.1.3.05', 'CSLL a recolher'), (1, '2.1.4', 'Empréstimos e financiamentos'),
    (1, '2.1.4.01', 'Empréstimos bancários'), (1, '2.1.5', 'Outras obrigações'), (1, '2.1.5.01', 'Contas a pagar'),
    (1, '2.3', 'Patrimônio líquido'), (1, '2.3.1', 'Capital social'), (1, '2.3.1.01', 'Capital subscrito'),
    (1, '2.3.2', 'Reservas de lucros'), (1, '2.3.2.01', 'Reserva legal'),
    (1, '2.3.3', 'Lucros ou prejuízos acumulados'), (1, '2.3.3.01', 'Lucros acumulados'),
    (1, '3', 'Receitas'), (1, '3.1', 'Receita operacional'), (1, '3.1.1', 'Receita de vendas'),
    (1, '3.1.1.01', 'Receita de venda de mercadorias'), (1, '3.1.1.02', 'Receita de prestação de serviços'),
    (1, '3.1.2', 'Deduções da receita'), (1, '3.1.2.01', 'ICMS sobre vendas'),
    (1, '3.1.2.02', 'PIS sobre faturamento'), (1, '3.1.2.03', 'COFINS sobre faturamento'),
    (1, '3.2', 'Receitas financeiras'), (1, '3.2.1', 'Rendimentos financeiros'), (1, '3.2.1.01', 'Juros recebidos'),
    (1, '3.2.1.02', 'Descontos obtidos'),
    (1, '4', 'Custos e despesas'), (1, '4.1', 'Custos'), (1, '4.1.1', 'Custo das mercadorias vendidas'),
    (1, '4.1.1.01', 'Custo das mercadorias vendidas'), (1, '4.2', 'Despesas operacionais'),
    (1, '4.2.1', 'Despesas administrativas'), (1, '4.2.1.01', 'Aluguéis'), (1, '4.2.1.02', 'Energia elétrica'),
    (1, '4.2.1.04', 'Depreciação'), (1, '4.2.1.05', 'Material de escritório'), (1, '4.2.2', 'Despesas com pessoal'),
    (1, '4.2.2.01', 'Salários'), (1, '4.2.2.02', 'Encargos sociais'), (1, '4.2.3', 'Despesas financeiras'),
    (1, '4.2.3.01', 'Juros e tarifas bancárias'), (1, '4.3', 'Tributos sobre o lucro'),
    (1, '4.3.1', 'IRPJ e CSLL'), (1, '4.3.1.01', 'IRPJ'), (1, '4.3.1.02', 'CSLL'),
    (3, '1', 'Ativo'), (3, '1.1', 'Ativo circulante'), (3, '1.1.1', 'Disponível'), (3, '1.1.1.01', 'Bancos'),
    (3, '2', 'Passivo'), (3, '2.3', 'Patrimônio líquido'), (3, '2.3.1', 'Capital social'),
    (3, '2.3.1.01', 'Capital subscrito'), (3, '3', 'Receitas'), (3, '3.1', 'Receita operacional'),
    (3, '3.1.1', 'Receita de serviços'), (3, '3.1.1.02', 'Receita de prestação de serviços'),
    (3, '4', 'Custos e despesas'), (3, '4.2', 'Despesas operacionais'), (3, '4.2.1', 'Despesas administrativas'),
    (3, '4.2.1.01', 'Aluguéis')
  ) AS c(empresa, classificacao, descricao)
ON CONFLICT (codigo_empresa, classificacao) DO NOTHING;

-- Parents by classification, nature by the top level, created before the books.
UPDATE korva_fis.conta_contabil c
   SET sequencial_pai = (SELECT p.codigo_conta_contabil FROM korva_fis.conta_contabil p
                          WHERE p.codigo_empresa = c.codigo_empresa
                            AND p.classificacao = regexp_replace(c.classificacao, '\.[^.]*$', '')),
       grupo_contas = CASE WHEN c.classificacao LIKE '2.3%' THEN 3
                           WHEN split_part(c.classificacao, '.', 1) IN ('3', '4') THEN 4
                           ELSE split_part(c.classificacao, '.', 1)::integer END,
       ativa = 1,
       data_criacao = DATE '2020-01-02',
       tipo_classificacao = CASE WHEN length(c.classificacao) = 8 THEN 'A' ELSE 'S' END,
       balanco_patrimonial = CASE WHEN split_part(c.classificacao, '.', 1) IN ('1', '2') THEN 1 ELSE 0 END
 WHERE c.codigo_empresa IN (1, 3);

-- ---- Referential plan: one analytic code per analytic account, under synthetic groups ----------------

INSERT INTO korva_fis.plano_contas_referencial (id_plano_contas_referencial, codigo_plano_referencial, codigo,
                                                descricao, tipo, nivel, codigo_pai, grupo_contas, data_inicio_validade)
VALUES (1, '1', '1', 'ATIVO', 'S', 1, NULL, 1, DATE '2014-01-01'),
       (2, '1', '2', 'PASSIVO E PATRIMÔNIO LÍQUIDO', 'S', 1, NULL, 2, DATE '2014-01-01'),
       (3, '1', '3', 'CONTAS DE RESULTADO', 'S', 1, NULL, 4, DATE '2014-01-01');
INSERT INTO korva_fis.plano_contas_referencial (id_plano_contas_referencial, codigo_plano_referencial, codigo,
                                                descricao, tipo, nivel, codigo_pai, grupo_contas, data_inicio_validade)
SELECT 100 + row_number() OVER (ORDER BY c.classificacao), '1',
       CASE WHEN split_part(c.classificacao, '.', 1) IN ('3', '4') THEN '3' ELSE split_part(c.classificacao, '.', 1) END
         || '.' || lpad(split_part(c.classificacao, '.', 2), 2, '0') || '.' || lpad(split_part(c.classificacao, '.', 3), 2, '0')
         || '.' || split_part(c.classificacao, '.', 1) || '.' || split_part(c.classificacao, '.', 4),
       upper(c.descricao), 'A', 5,
       CASE WHEN split_part(c.classificacao, '.', 1) IN ('3', '4') THEN '3' ELSE split_part(c.classificacao, '.', 1) END,
       c.grupo_contas, DATE '2014-01-01'
  FROM korva_fis.conta_contabil c
 WHERE c.codigo_empresa = 1 AND c.tipo_classificacao = 'A';
INSERT INTO korva_fis.conta_contabil_referencial (codigo_conta_contabil, id_plano_contas_referencial, ano_inicio)
SELECT c.codigo_conta_contabil, p.id_plano_contas_referencial, 2014
  FROM korva_fis.conta_contabil c
  JOIN korva_fis.plano_contas_referencial p ON p.descricao = upper(c.descricao) AND p.tipo = 'A'
 WHERE c.codigo_empresa = 1 AND c.tipo_classificacao = 'A';
UPDATE korva_fis.conta_contabil c
   SET id_plano_contas_referencial = m.id_plano_contas_referencial
  FROM korva_fis.conta_contabil_referencial m
 WHERE m.codigo_conta_contabil = c.codigo_conta_contabil;

-- ---- Histories, cost objects, the exercise ---------------------------------------------------------

INSERT INTO korva_fis.historico (id_historico, codigo_empresa, descricao, envia_num_lanc_ecd) VALUES
  (1, NULL, 'Venda de mercadorias conforme nota fiscal', 1), (2, NULL, 'Compra de mercadorias', 0),
  (3, NULL, 'Recebimento de clientes', 0), (4, NULL, 'Pagamento a fornecedores', 0),
  (5, NULL, 'Folha de pagamento do mês', 0), (6, NULL, 'Apropriação de despesas do mês', 0),
  (7, NULL, 'Tributos sobre o faturamento', 0), (8, NULL, 'Saldos de abertura', 0),
  (9, NULL, 'Encerramento do exercício', 0), (10, NULL, 'Lançamento extemporâneo', 0);

INSERT INTO korva_ger.objeto_custo (id_objeto_custo, codigo_empresa, codigo, descricao, ativo, data_cadastro) VALUES
  (1, 1, 'CC-LOG', 'Logística e expedição', 1, DATE '2020-01-02'),
  (2, 1, 'CC-ADM', 'Administração', 1, DATE '2020-01-02')
ON CONFLICT (id_objeto_custo) DO NOTHING;
UPDATE korva_ger.objeto_custo SET codigo_objeto_custo = codigo, data_criacao = data_cadastro;
INSERT INTO korva_ger.objeto_custo (id_objeto_custo, codigo_empresa, codigo, descricao, ativo, data_cadastro,
                                    codigo_objeto_custo, data_criacao)
VALUES (3, 1, 'CC-VEN', 'Vendas', 1, DATE '2021-02-01', 'CC-VEN', DATE '2021-02-01');

INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, contador_nome, contador_cpf,
                                              contador_crc, contador_email, contador_fone, contador_crc_uf,
                                              contador_crc_data, contador_cod_qualif, codigo_conta_resultado)
VALUES (1, DATE '2022-01-01', DATE '2022-12-31', 'Ana Paula Ribeiro', '39053344705', 'SP-123456/O-8',
        'ana.ribeiro@contabilidade.com.br', '1133334444', 'SP', DATE '2026-06-30', '900',
        pg_temp.conta(1, '2.3.3.01'));

-- ---- Entries -----------------------------------------------------------------------------------------

CREATE TABLE pg_temp.modelo (
  ordem integer, dia integer, historico integer, debito text, credito text, fator numeric, base text,
  cc integer, so_matriz boolean
);
-- One month's entries: the amount is fator x the month's sales (base 'V'), purchases ('P') or a fixed
-- amount ('F', fator itself), times 0,6 on the branch.
INSERT INTO pg_temp.modelo VALUES
  (1, 3, 1, '1.1.2.01', '3.1.1.01', 1, 'V', 3, false),
  (2, 3, 7, '3.1.2.01', '2.1.3.01', 0.18, 'V', NULL, false),
  (3, 3, 7, '3.1.2.02', '2.1.3.02', 0.0165, 'V', NULL, false),
  (4, 3, 7, '3.1.2.03', '2.1.3.03', 0.076, 'V', NULL, false),
  (5, 6, 2, '1.1.3.01', '2.1.1.01', 0.88, 'P', NULL, false),
  (6, 6, 2, '1.1.4.01', '2.1.1.01', 0.12, 'P', NULL, false),
  (7, 8, 6, '4.1.1.01', '1.1.3.01', 0.45, 'V', NULL, false),
  (8, 12, 3, '1.1.1.02', '1.1.2.01', 0.95, 'V', NULL, false),
  (9, 14, 4, '2.1.1.01', '1.1.1.02', 0.9, 'P', NULL, false),
  (10, 20, 5, '4.2.2.01', '2.1.2.01', 2500, 'F', 2, false),
  (11, 20, 5, '4.2.2.02', '2.1.2.02', 500, 'F', 2, false),
  (12, 25, 5, '2.1.2.01', '1.1.1.02', 2500, 'F', NULL, false),
  (13, 10, 6, '4.2.1.01', '1.1.1.02', 1200, 'F', 2, false),
  (14, 15, 6, '4.2.1.02', '1.1.1.01', 320, 'F', 1, false),
  (15, 27, 6, '4.2.3.01', '1.1.1.02', 45, 'F', NULL, false),
  (16, 28, 6, '4.2.1.04', '1.2.3.05', 500, 'F', NULL, true),
  (17, 18, 3, '1.1.1.02', '3.2.1.01', 80, 'F', NULL, true),
  (18, 22, 7, '2.1.3.01', '1.1.1.02', 0.09, 'V', NULL, false);

CREATE TABLE pg_temp.lancamento (
  seq serial, empresa integer, filial integer, data date, origem integer, historico integer, tipo char(1),
  debito text, credito text, valor numeric, cc integer
);
-- Opening balances on 31/12/2021 (head office), then the months of 2022 on both establishments.
INSERT INTO pg_temp.lancamento (empresa, filial, data, origem, historico, tipo, debito, credito, valor)
VALUES (1, NULL, DATE '2021-12-31', 2, 8, 'N', '1.1.1.01', '2.3.1.01', 5000),
       (1, NULL, DATE '2021-12-31', 2, 8, 'N', '1.1.1.02', '2.3.1.01', 80000),
       (1, NULL, DATE '2021-12-31', 2, 8, 'N', '1.1.2.01', '2.3.1.01', 30000),
       (1, NULL, DATE '2021-12-31', 2, 8, 'N', '1.1.3.01', '2.3.1.01', 40000),
       (1, NULL, DATE '2021-12-31', 2, 8, 'N', '1.2.3.02', '2.3.1.01', 40000),
       (1, NULL, DATE '2021-12-31', 2, 8, 'N', '1.2.3.01', '2.3.1.01', 5000),
       (1, NULL, DATE '2021-12-31', 2, 8, 'N', '1.2.2.01', '2.1.1.01', 50000),
       (1, NULL, DATE '2021-12-31', 2, 8, 'N', '2.3.1.01', '2.3.2.01', 5000),
       (1, NULL, DATE '2021-12-31', 2, 8, 'N', '2.3.1.01', '2.3.3.01', 25000),
       (3, NULL, DATE '2021-12-31', 2, 8, 'N', '1.1.1.01', '2.3.1.01', 50000);
INSERT INTO pg_temp.lancamento (empresa, filial, data, origem, historico, tipo, debito, credito, valor, cc)
SELECT 1, f.filial, make_date(2022, m, md.dia), 1, md.historico, 'N', md.debito, md.credito,
       round(CASE md.base WHEN 'V' THEN md.fator * (20000 + 500 * m)
                          WHEN 'P' THEN md.fator * (12000 + 250 * m)
                          ELSE md.fator END * CASE WHEN f.filial IS NULL THEN 1 ELSE 0.6 END, 2),
       md.cc
  FROM generate_series(1, 12) m
 CROSS JOIN (VALUES (NULL::integer), (2)) f(filial)
 CROSS JOIN pg_temp.modelo md
 WHERE NOT (md.so_matriz AND f.filial IS NOT NULL)
 ORDER BY m, md.dia, f.filial NULLS FIRST, md.ordem;
-- Income taxes of the year, the second company's months, and an entry of 2021 recorded late.
INSERT INTO pg_temp.lancamento (empresa, filial, data, origem, historico, tipo, debito, credito, valor)
VALUES (1, NULL, DATE '2022-12-31', 1, 6, 'N', '4.3.1.01', '2.1.3.04', 5200),
       (1, NULL, DATE '2022-12-31', 1, 6, 'N', '4.3.1.02', '2.1.3.05', 1950);
INSERT INTO pg_temp.lancamento (empresa, filial, data, origem, historico, tipo, debito, credito, valor)
SELECT 3, NULL, make_date(2022, m, d.dia), 1, d.historico, 'N', d.debito, d.credito, d.valor
  FROM generate_series(1, 12) m
 CROSS JOIN (VALUES (5, 1, '1.1.1.01', '3.1.1.02', 2000), (10, 6, '4.2.1.01', '1.1.1.01', 800)) d(dia, historico, debito, credito, valor)
 ORDER BY m, d.dia;
INSERT INTO pg_temp.lancamento (empresa, filial, data, origem, historico, tipo, debito, credito, valor)
VALUES (1, NULL, DATE '2021-11-16', 1, 10, 'X', '4.2.1.05', '1.1.1.01', 120);

INSERT INTO korva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, id_filial, numero_lancamento,
                                           data_lancamento, origem, id_historico, tipo_lancamento)
SELECT l.seq, l.empresa, l.filial, row_number() OVER (PARTITION BY l.empresa ORDER BY l.data, l.seq), l.data, l.origem,
       l.historico, l.tipo
  FROM pg_temp.lancamento l;
INSERT INTO korva_fis.item_lancamento_contabil (id_lancamento_contabil, sequencia, codigo_conta_contabil, tipo, valor,
                                                id_objeto_custo)
SELECT l.seq, 1, pg_temp.conta(l.empresa, l.debito), 'D', l.valor, l.cc FROM pg_temp.lancamento l
UNION ALL
SELECT l.seq, 2, pg_temp.conta(l.empresa, l.credito), 'C', l.valor, NULL FROM pg_temp.lancamento l
ORDER BY 1, 2;
SELECT setval('korva_fis.sq_lancamento_contabil', (SELECT max(id_lancamento_contabil) FROM korva_fis.lancamento_contabil));

-- The closing of 31/12/2022, one entry per book: every result account's balance of the year (closing
-- entries aside) back to zero against the accumulated profits. The year's books take in the entry of
-- 2021 recorded late (listed as extemporaneous in the 2022 period below): its expense is closed too.
CREATE TABLE pg_temp.saldo_resultado AS
SELECT coalesce(l.id_filial, 0) AS livro, i.codigo_conta_contabil,
       sum(CASE i.tipo WHEN 'D' THEN i.valor ELSE -i.valor END) AS saldo
  FROM korva_fis.lancamento_contabil l
  JOIN korva_fis.item_lancamento_contabil i ON i.id_lancamento_contabil = l.id_lancamento_contabil
  JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = i.codigo_conta_contabil
 WHERE l.codigo_empresa = 1 AND c.grupo_contas = 4 AND l.origem <> 9
   AND (l.data_lancamento BETWEEN DATE '2022-01-01' AND DATE '2022-12-31' OR l.tipo_lancamento = 'X')
 GROUP BY coalesce(l.id_filial, 0), i.codigo_conta_contabil
HAVING sum(CASE i.tipo WHEN 'D' THEN i.valor ELSE -i.valor END) <> 0;
INSERT INTO korva_fis.lancamento_contabil (codigo_empresa, id_filial, numero_lancamento, data_lancamento, origem,
                                           id_historico, tipo_lancamento)
SELECT 1, nullif(b.livro, 0), (SELECT max(numero_lancamento) FROM korva_fis.lancamento_contabil WHERE codigo_empresa = 1)
                              + row_number() OVER (ORDER BY b.livro), DATE '2022-12-31', 9, 9, 'E'
  FROM (SELECT DISTINCT livro FROM pg_temp.saldo_resultado) b
 ORDER BY b.livro;
INSERT INTO korva_fis.item_lancamento_contabil (id_lancamento_contabil, sequencia, codigo_conta_contabil, tipo, valor)
SELECT l.id_lancamento_contabil, row_number() OVER (PARTITION BY l.id_lancamento_contabil ORDER BY s.codigo_conta_contabil),
       s.codigo_conta_contabil, CASE WHEN s.saldo > 0 THEN 'C' ELSE 'D' END, abs(s.saldo)
  FROM korva_fis.lancamento_contabil l
  JOIN pg_temp.saldo_resultado s ON s.livro = coalesce(l.id_filial, 0)
 WHERE l.origem = 9;
INSERT INTO korva_fis.item_lancamento_contabil (id_lancamento_contabil, sequencia, codigo_conta_contabil, tipo, valor)
SELECT l.id_lancamento_contabil, 1000, pg_temp.conta(1, '2.3.3.01'),
       CASE WHEN sum(s.saldo) > 0 THEN 'D' ELSE 'C' END, abs(sum(s.saldo))
  FROM korva_fis.lancamento_contabil l
  JOIN pg_temp.saldo_resultado s ON s.livro = coalesce(l.id_filial, 0)
 WHERE l.origem = 9
 GROUP BY l.id_lancamento_contabil;
INSERT INTO korva_fis.encerramento_exercicio (id_configuracao_exercicio, data_base, usuario)
SELECT e.id_configuracao_exercicio, DATE '2022-12-31', 'DEMO'
  FROM korva_fis.configuracao_exercicio e
 WHERE e.codigo_empresa = 1 AND e.data_inicio = DATE '2022-01-01';

-- ---- The 2022 period ---------------------------------------------------------------------------------

INSERT INTO korva_fis.apuracao_contabil (
  id_apuracao_contabil, codigo_empresa, data_inicial, data_final, escrituracao_consolidada,
  ecd_forma_escrituracao, ecd_finalidade_escrituracao, indicador_mudanca_plano_contas, codigo_plano_referencial,
  ecf_sit_especial, ecf_ind_sit_ini_per, ecf_forma_tributacao, ecf_forma_apuracao, ecf_cod_qualif_pj,
  ecf_forma_trib_per, ecf_mes_bal_red, ecf_ind_aval_estoq, ecf_ind_rec_receita, ecf_ind_aliq_csll,
  ecf_contador_nome, ecf_contador_cnpj_cpf, ecf_contador_cod_qualif, ecf_contador_crc, ecf_contador_email,
  ecf_contador_fone, ecf_contador_crc_uf, ecf_contador_crc_data, ecf_contador_resp_legal, id_ecf_cod_qualificacao,
  ecd_resp_termo_nome, ecd_resp_termo_cnpj_cpf, ecd_resp_termo_cod_qualif, ecd_resp_termo_email,
  ecd_resp_termo_fone, id_ecd_resp_termo_cod_qualif)
VALUES (nextval('korva_fis.sq_apuracao_contabil'), 1, DATE '2022-01-01', DATE '2022-12-31', 1,
        'G', 0, 0, '1',
        0, 0, 1, 'A', '01',
        'R', 'B', 1, 1, 1,
        'Ana Paula Ribeiro', '39053344705', '900', 'SP-123456/O-8', 'ana.ribeiro@contabilidade.com.br',
        '1133334444', 'SP', DATE '2026-06-30', 'N', 16,
        'Carlos Eduardo Mota', '52998224725', '203', 'carlos.mota@korvademo.com.br', '1144445555', 1);

CREATE TABLE pg_temp.periodo AS
SELECT id_apuracao_contabil AS id FROM korva_fis.apuracao_contabil WHERE codigo_empresa = 1 AND data_inicial = DATE '2022-01-01';

INSERT INTO korva_fis.lancamento_extemporaneo (id_lancamento_contabil, id_apuracao_contabil, motivo)
SELECT l.id_lancamento_contabil, p.id, 'Nota de material de escritório de 2021 recebida após o encerramento'
  FROM korva_fis.lancamento_contabil l, pg_temp.periodo p
 WHERE l.tipo_lancamento = 'X';

-- The group's consolidation: both companies, the second company's chart mapped, one elimination.
INSERT INTO korva_fis.ecd_empresa_consolidada (id_apuracao_contabil, codigo_empresa, data_inicial, data_final,
                                               participacao, percentual_consolidacao)
SELECT p.id, e.empresa, DATE '2022-01-01', DATE '2022-12-31', e.participacao, 100
  FROM pg_temp.periodo p, (VALUES (1, 100), (3, 100)) e(empresa, participacao);
INSERT INTO korva_fis.ecd_conta_consolidada (id_apuracao_contabil, codigo_conta_contabil, codigo_empresa,
                                             conta_consolidada)
SELECT p.id, pg_temp.conta(1, m.destino), 3, pg_temp.conta(3, m.origem)
  FROM pg_temp.periodo p,
       (VALUES ('1.1.1.01', '1.1.1.02'), ('2.3.1.01', '2.3.1.01'), ('3.1.1.02', '3.1.1.02'),
               ('4.2.1.01', '4.2.1.01')) m(origem, destino);
INSERT INTO korva_fis.ecd_valor_eliminado (id_apuracao_contabil, codigo_conta_contabil, empresa_participante,
                                           contra_partida, valor, tipo)
SELECT p.id, pg_temp.conta(1, '1.2.2.01'), 3, pg_temp.conta(1, '2.3.1.01'), 50000, 'C' FROM pg_temp.periodo p;

-- Parte B, LALUR, LACS and L210 of the year.
INSERT INTO korva_fis.apuracao_lalur_tabela_rfb (id_apuracao_lalur_tabela_rfb, codigo_tabela_rfb, descricao) VALUES
  (1, '1', 'Prejuízos fiscais e bases negativas'), (2, '2', 'Provisões e ajustes temporários');
INSERT INTO korva_fis.apuracao_lalur_contas_parteb (id_lalur_contas_parteb, id_apuracao_contabil,
  id_apuracao_lalur_tabela_rfb, codigo_conta, descricao, data_criacao, data_limite, tipo_tributo, saldo_inicial, tipo)
SELECT 1, p.id, 2, 'PB-001', 'Provisão para perdas estimadas com clientes', DATE '2022-01-01', NULL, 'A', 0, 'D'
  FROM pg_temp.periodo p;
INSERT INTO korva_fis.tipo_lancamento_lalur (id_tipo_lancamento_lalur, codigo_lancamento, descricao_lancamento,
                                             tipo_lancamento) VALUES
  (1, '2', 'Custos e despesas não dedutíveis', 'A'), (2, '93', 'Reversão de provisões não dedutíveis', 'E');
INSERT INTO korva_fis.tipo_lancamento_lacs (id_tipo_lancamento_lacs, codigo_lancamento, descricao_lancamento,
                                            tipo_lancamento) VALUES
  (1, '2', 'Custos e despesas não dedutíveis', 'A');
INSERT INTO korva_fis.apuracao_lalur (id_apuracao_lalur, id_apuracao_contabil, id_tipo_lancamento_lalur, data_inicial,
                                      data_final, valor, historico)
SELECT 1, p.id, 1, DATE '2022-01-01', DATE '2022-12-31', 120, 'Material de escritório de 2021' FROM pg_temp.periodo p
UNION ALL
SELECT 2, p.id, 2, DATE '2022-01-01', DATE '2022-12-31', 300, 'Reversão de provisão' FROM pg_temp.periodo p;
INSERT INTO korva_fis.apuracao_lalur_contas (id_apuracao_lalur_contas, id_apuracao_lalur, codigo_conta_contabil, valor, tipo)
VALUES (1, 1, pg_temp.conta(1, '4.2.1.05'), 120, 'D');
INSERT INTO korva_fis.apuracao_lalur_lancamentos (id_apuracao_lalur_contas, numero_lancamento)
SELECT 1, l.numero_lancamento FROM korva_fis.lancamento_contabil l WHERE l.tipo_lancamento = 'X';
INSERT INTO korva_fis.apuracao_lalur_lanc_parteb (id_apuracao_lalur_lanc_parteb, id_apuracao_lalur,
                                                  id_apuracao_lalur_c_parteb, valor, tipo)
VALUES (1, 2, 1, 300, 'C');
INSERT INTO korva_fis.apuracao_lacs (id_apuracao_lacs, id_apuracao_contabil, id_tipo_lancamento_lacs, data_inicial,
                                     data_final, valor, historico)
SELECT 1, p.id, 1, DATE '2022-01-01', DATE '2022-12-31', 120, 'Material de escritório de 2021' FROM pg_temp.periodo p;
INSERT INTO korva_fis.apuracao_lacs_contas (id_apuracao_lacs_contas, id_apuracao_lacs, codigo_conta_contabil, valor, tipo)
VALUES (1, 1, pg_temp.conta(1, '4.2.1.05'), 120, 'D');
INSERT INTO korva_fis.tipo_lancamento_l210 (id_tipo_lancamento_l210, codigo_lancamento, descricao_lancamento) VALUES
  (1, '1', 'Estoque no início do período'), (2, '2', 'Compras de mercadorias'), (3, '10', 'Estoque no fim do período');
INSERT INTO korva_fis.apuracao_l210 (id_apuracao_l210, id_apuracao_contabil, id_tipo_lancamento_l210, data_inicial,
                                     data_final, valor)
SELECT t.id, p.id, t.id, DATE '2022-01-01', DATE '2022-12-31', t.valor
  FROM pg_temp.periodo p,
       (VALUES (1, pkg_conta_contabil.saldo_anterior(pg_temp.conta(1, '1.1.3.01'), DATE '2022-01-01', NULL)),
               (2, (SELECT sum(i.valor) FROM korva_fis.item_lancamento_contabil i
                      JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
                     WHERE i.codigo_conta_contabil = pg_temp.conta(1, '1.1.3.01') AND i.tipo = 'D'
                       AND l.data_lancamento BETWEEN DATE '2022-01-01' AND DATE '2022-12-31')),
               (3, pkg_conta_contabil.saldo_atual(pg_temp.conta(1, '1.1.3.01'), DATE '2022-12-31', NULL))) t(id, valor);

-- Daily balances of every book, from the items.
SELECT pkg_conta_contabil.monta_saldo_conta(1) + pkg_conta_contabil.monta_saldo_conta(3) AS linhas_saldo_conta;
