-- The synthetic month of bench_icms_debitos: company 1 in São Paulo, its December 2024 period (id 1), and
-- :linhas output items in notes of ten items, every tenth item with a presumed-credit code.
\set ON_ERROR_STOP on
SET synchronous_commit = off;

\ir ../common/empresa.sql

INSERT INTO korva.config_korva (id) VALUES (1) ON CONFLICT DO NOTHING;
INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, tipo) VALUES (3, 'Outros créditos', 'C');

INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, serie, documento, data_emissao, data_saida_entrada, uf_empresa,
        cnpj_cpf, ie, razao_social, uf, tipo_pessoa, codigo_municipio, numero_item, codigo_produto, descricao,
        quantidade, unidade, valor_unitario, valor_total_produtos, valor_contabil, cfop, cst_icms, base_calculo_icms,
        aliquota_icms, valor_icms, cod_ajuste_credito_presumido, id_historico_cred_presumido)
SELECT l, 1000000 + n, 1, '1', lpad(n::text, 9, '0'), DATE '2024-12-01' + n % 31, DATE '2024-12-01' + n % 31, 'SP',
       lpad((10000000 + n % 5000)::text, 8, '0') || '000100', lpad((110000000000 + n % 5000)::text, 12, '0'),
       'Cliente sintético número ' || (n % 5000) || ' Comércio Ltda', 'SP', 'J', '3550308', k,
       'P' || lpad((l % 2000)::text, 6, '0'), 'Produto sintético número ' || (l % 2000), 1 + k, 'UN', 10 + k,
       (1 + k) * (10 + k), (1 + k) * (10 + k), (ARRAY[5102, 5405, 6102, 5910, 5949])[1 + k % 5], 0,
       (1 + k) * (10 + k), 18, round((1 + k) * (10 + k) * 0.18, 2),
       CASE WHEN k = 1 THEN 'SP10090719' END, CASE WHEN k = 1 THEN 3 END
  FROM generate_series(1, :linhas) l
  JOIN LATERAL (SELECT (l - 1) / 10 AS n, 1 + (l - 1) % 10 AS k) x ON true;

ANALYZE;
