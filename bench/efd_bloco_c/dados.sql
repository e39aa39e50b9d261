-- The synthetic company of bench_efd_bloco_c: company 1 in São Paulo, December 2024 (period 1), with
-- :notas output notes of five items each to 5 000 customers; each item of a note in a CST, CFOP and
-- rate of its own, so that a note writes one C100, five C170 and five C190 lines.
\set ON_ERROR_STOP on
SET synchronous_commit = off;

\ir ../common/empresa.sql

INSERT INTO korva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'Unidade'), ('KG', 'Quilograma');
INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, tipo_pessoa, cgc, rg_inscricao, uf, codigo_municipio)
SELECT g, g, 'Cliente sintético número ' || g || ' Comércio Ltda', 'J', lpad((10000000 + g)::text, 8, '0') || '000100',
       lpad((110000000000 + g)::text, 12, '0'), 'SP', '3550308'
  FROM generate_series(1, 5000) g;
INSERT INTO korva_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida, classificacao_fiscal,
                                tipo_item_efd, data_cadastro)
SELECT g, 'Material sintético ' || g, 'P', (ARRAY['UN', 'KG'])[1 + g % 2], lpad((84710000 + g)::text, 8, '0'), '00',
       DATE '2020-01-02'
  FROM generate_series(1, 2000) g;
INSERT INTO korva_ven.produto (codigo_produto, codigo_material, descricao, classificacao_fiscal, codigo_unidade_medida,
                               principal, data_cadastro)
SELECT 'P' || lpad(g::text, 6, '0'), g, 'Produto sintético número ' || g, lpad((84710000 + g)::text, 8, '0'),
       (ARRAY['UN', 'KG'])[1 + g % 2], 1, DATE '2020-01-02'
  FROM generate_series(1, 2000) g;

-- Item k of a note (k = 1 .. 5): CST, CFOP and rate of its own.
INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, registro_efd, modelo, cod_sit, serie, documento, chave_nfe,
        data_emissao, data_saida_entrada, origem, uf_empresa, id_entidade, cnpj_cpf, ie, razao_social, uf, tipo_pessoa,
        codigo_municipio, numero_item, codigo_produto, codigo_material, descricao, quantidade, unidade, valor_unitario,
        valor_total_produtos, valor_contabil, cfop, cst_icms, base_calculo_icms, aliquota_icms, valor_icms,
        cst_pis, cst_cofins, base_calculo_pis, aliquota_pis, valor_pis, base_calculo_cofins, aliquota_cofins,
        valor_cofins, valor_total_nota)
SELECT l, 1000000 + n, 1, 'C100', '55', '00', '1', n::text,
       '3524124731829500010255001' || lpad(n::text, 9, '0') || '1' || lpad(n::text, 8, '0') || '0',
       DATE '2024-12-01' + n % 31, DATE '2024-12-01' + n % 31, 'V', 'SP',
       e.id_entidade, e.cgc, e.rg_inscricao, e.nome, 'SP', 'J', '3550308',
       k, 'P' || lpad(m::text, 6, '0'), m, 'Produto sintético número ' || m, 1 + k, (ARRAY['UN', 'KG'])[1 + m % 2],
       10 + k, (1 + k) * (10 + k), (1 + k) * (10 + k),
       (ARRAY[5102, 5405, 6102, 5910, 5949])[k], (ARRAY[0, 60, 0, 41, 90])[k],
       CASE WHEN k IN (1, 3) THEN (1 + k) * (10 + k) ELSE 0 END, (ARRAY[18, 0, 12, 0, 0])[k],
       CASE k WHEN 1 THEN round((1 + k) * (10 + k) * 0.18, 2) WHEN 3 THEN round((1 + k) * (10 + k) * 0.12, 2) ELSE 0 END,
       '01', '01', (1 + k) * (10 + k), 1.65, (1 + k) * (10 + k) * 0.0165, (1 + k) * (10 + k), 7.6,
       (1 + k) * (10 + k) * 0.076, 270
  FROM generate_series(1, :notas * 5) l
  JOIN LATERAL (SELECT (l - 1) / 5 AS n, 1 + (l - 1) % 5 AS k, 1 + (l - 1) % 2000 AS m) x ON true
  JOIN korva_ven.entidade e ON e.id_entidade = 1 + n % 5000;

ANALYZE;
