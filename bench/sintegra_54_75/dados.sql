-- The synthetic month of bench_sintegra_54_75: company 1 in São Paulo, December 2024, with :produtos
-- products (a material each, every fifth with an invoicing description, every 50th a material of
-- type "M"), :participantes participants and :linhas item lines, half on exit notes and half on
-- entry notes of five lines each. Every tenth note has accessory expenses (line 999), every fourth
-- entry note freight (line 991), one exit note in fifty is a complement (lines 997), one note in a
-- hundred is cancelled (left out of 54 and 75), every 20 000th line has CFOP 0 (a side line), and
-- every third entry item has ST (record 53).
\set ON_ERROR_STOP on
SET synchronous_commit = off;

\ir ../common/empresa.sql
UPDATE korva_fis.empresa SET cidade = 'São Paulo', diretor = 'Diretor Sintético', fone = '(11) 3170-2000',
                             fax = '(11) 3170-2001'
 WHERE codigo_empresa = 1;

INSERT INTO korva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
  ('UN', 'Unidade'), ('KG', 'Quilograma'), ('PC', 'Peça'), ('LT', 'Litro');
INSERT INTO korva_mat.familia (codigo_familia, descricao) VALUES (1, 'Mercadorias');
INSERT INTO korva_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida, classificacao_fiscal,
                                tipo_item_efd, codigo_familia, data_cadastro)
SELECT g, 'Material sintético ' || g, CASE WHEN g % 50 = 0 THEN 'M' ELSE 'P' END, (ARRAY['UN', 'KG', 'PC', 'LT'])[1 + g % 4],
       lpad((84710000 + g % 9000)::text, 8, '0'), '00', 1, DATE '2020-01-02'
  FROM generate_series(1, :produtos) g;
INSERT INTO korva_ven.produto (codigo_produto, codigo_material, descricao, descricao_faturamento, classificacao_fiscal,
                               codigo_unidade_medida, principal, data_cadastro)
SELECT 'P' || lpad(g::text, 6, '0'), g, 'Produto sintético número ' || g,
       CASE WHEN g % 5 = 0 THEN 'Produto faturado número ' || g END, lpad((84710000 + g % 9000)::text, 8, '0'),
       (ARRAY['UN', 'KG', 'PC', 'LT'])[1 + g % 4], 1, DATE '2020-01-02'
  FROM generate_series(1, :produtos) g;

-- The items: l = 1 .. :linhas / 2 on each side, note (l - 1) / 5, item 1 + (l - 1) % 5.
INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, registro_efd, modelo, cod_sit, situacao_nfe, especie, serie,
        documento, data_emissao, data_saida_entrada, origem, uf_empresa, cnpj_cpf, ie, razao_social, uf, tipo_pessoa,
        numero_item, codigo_produto, codigo_material, descricao, ncm, quantidade, unidade, valor_unitario,
        valor_total_produtos, valor_contabil, cfop, cst_icms, base_calculo_icms, aliquota_icms, valor_icms,
        aliquota_ipi, vlr_ipi_item, valor_desconto, valor_despesas_acessorias, tipo_registro_54)
SELECT l, 1000000 + n, 1, 'C100', '55', '00', CASE WHEN n % 100 = 7 THEN 'C' ELSE 'A' END, 'NFE', '1',
       (100000 + n)::text, DATE '2024-12-01' + n % 31, DATE '2024-12-01' + n % 31, 'V', 'SP',
       lpad((10000000 + p)::text, 8, '0') || '000195', '110' || lpad(p::text, 9, '0'),
       'Cliente sintético ' || p, CASE WHEN p % 10 = 0 THEN 'PR' ELSE 'SP' END, 'J',
       1 + (l - 1) % 5, 'P' || lpad(m::text, 6, '0'), m, 'Produto sintético número ' || m,
       lpad((84710000 + m % 9000)::text, 8, '0'), 1 + l % 7 * 0.5, (ARRAY['UN', 'KG', 'PC', 'LT'])[1 + m % 4],
       12.34, round((1 + l % 7 * 0.5) * 12.34, 2), round((1 + l % 7 * 0.5) * 12.34, 2),
       CASE WHEN l % 20000 = 0 THEN 0 ELSE (ARRAY[5102, 5405, 6102, 5910])[1 + n % 4] END, 0,
       round((1 + l % 7 * 0.5) * 12.34, 2), 18, round((1 + l % 7 * 0.5) * 12.34 * 0.18, 2),
       CASE WHEN m % 3 = 0 THEN 10 ELSE 0 END, CASE WHEN m % 3 = 0 THEN round((1 + l % 7 * 0.5) * 1.23, 2) ELSE 0 END,
       CASE WHEN l % 9 = 0 THEN 1.5 ELSE 0 END, CASE WHEN n % 10 = 3 THEN 2.5 ELSE 0 END,
       CASE WHEN n % 50 = 11 THEN 'C' ELSE 'I' END
  FROM generate_series(1, :linhas / 2) l
  JOIN LATERAL (SELECT (l - 1) / 5 AS n, 1 + ((l - 1) * 7) % :produtos AS m) x ON true
  JOIN LATERAL (SELECT 1 + (n * 13) % :participantes AS p) y ON true;

INSERT INTO korva_fis.v_nota_entrada_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, registro_efd, modelo, cod_sit, situacao_nfe, especie, serie,
        documento, data_emissao, data_saida_entrada, origem, uf_empresa, cnpj_cpf, ie, razao_social, uf, tipo_pessoa,
        numero_item, codigo_produto, codigo_material, descricao, ncm, quantidade, unidade, valor_unitario,
        valor_total_produtos, valor_contabil, cfop, cst_icms, base_calculo_icms, aliquota_icms, valor_icms,
        base_calculo_icms_st, aliquota_icms_st, valor_icms_st, aliquota_reducao_icms, valor_desconto, valor_frete,
        valor_despesas_acessorias)
SELECT 10000000 + l, 2000000 + n, 1, 'C100', '55', '00', CASE WHEN n % 100 = 9 THEN 'C' ELSE 'A' END, 'NFE', '2',
       (200000 + n)::text, DATE '2024-11-28' + n % 31, DATE '2024-12-01' + n % 31, 'FE', 'SP',
       lpad((20000000 + p)::text, 8, '0') || '000144', '90' || lpad(p::text, 8, '0'),
       'Fornecedor sintético ' || p, (ARRAY['SP', 'PR', 'MG', 'SP'])[1 + p % 4], 'J',
       1 + (l - 1) % 5, 'P' || lpad(m::text, 6, '0'), m, 'Material sintético ' || m,
       lpad((84710000 + m % 9000)::text, 8, '0'), 2 + l % 3, (ARRAY['UN', 'KG', 'PC', 'LT'])[1 + m % 4],
       7.5, (2 + l % 3) * 7.5, (2 + l % 3) * 7.5,
       CASE WHEN l % 20000 = 10000 THEN 0 ELSE (ARRAY[1102, 2102, 1403, 1556])[1 + n % 4] END, 0,
       (2 + l % 3) * 7.5, 12, round((2 + l % 3) * 7.5 * 0.12, 2),
       CASE WHEN l % 3 = 0 THEN (2 + l % 3) * 7.5 ELSE 0 END, CASE WHEN l % 3 = 0 THEN 18 ELSE 0 END,
       CASE WHEN l % 3 = 0 THEN round((2 + l % 3) * 7.5 * 0.06, 2) ELSE 0 END, CASE WHEN m % 4 = 0 THEN 33.33 ELSE 0 END,
       0, CASE WHEN n % 4 = 1 THEN 3.75 ELSE 0 END, CASE WHEN n % 10 = 5 THEN 1.25 ELSE 0 END
  FROM generate_series(1, :linhas / 2) l
  JOIN LATERAL (SELECT (l - 1) / 5 AS n, 1 + ((l - 1) * 11) % :produtos AS m) x ON true
  JOIN LATERAL (SELECT 1 + (n * 17) % :participantes AS p) y ON true;

SELECT setval('korva_nfe.sq_item_nota', 10000000 + :linhas);
ANALYZE;
