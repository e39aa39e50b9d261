-- The São Paulo company's PGVAT of December 2024: a customer of Pernambuco whose state registration
-- changed after the note was issued. The note of 20/12 still carries the former registration (valid
-- as a number), the customer's record the current one; with the registration check on, the PGVAT and
-- EFD runs list the customer with its record's registration.
--
-- The note is a demonstration shipment (CFOP 6912, CST 41, not taxed): no ICMS, IPI or ICMS-ST goes to
-- the ledger, whose December figures stay those of 300_apuracao_icms.sql; it falls after the partial
-- apuração of the 1st to the 15th. The month is computed again at the end, as the ledger window does,
-- so that the stored results include the new CFOP.
--
-- Entity 208, note id 1861, item id 2861.

INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES
  (2611606, 'Recife', 'PE', 2611606)
ON CONFLICT (codigo_cidade) DO NOTHING;
INSERT INTO korva_fin.cep (cep, codigo_cidade, logradouro, bairro) VALUES
  ('50030230', 2611606, 'Avenida Marquês de Olinda', 'Recife')
ON CONFLICT (cep) DO NOTHING;

INSERT INTO korva_mat.natureza_operacao (cfop, descricao) VALUES
  (6912, 'Remessa de mercadoria ou bem para demonstração, mostruário ou treinamento')
ON CONFLICT DO NOTHING;

-- The customer's record: its current registration.
INSERT INTO korva_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_pessoa, cgc, rg_inscricao, uf,
                                codigo_municipio, codigo_pais, email, telefone, cep, endereco, numero, bairro) VALUES
  (208, 208, 'Recife Tech Distribuidora de Eletrônicos Ltda', 'Recife Tech', 'J', '19473826000104', '104635266', 'PE',
   '2611606', NULL, 'compras@recifetech.com.br', '8132241500', '50030-230', 'Avenida Marquês de Olinda', '126', 'Recife');
INSERT INTO korva_fin.cliente (codigo_cliente, id_entidade) VALUES (208, 208);

-- Two telephones lent for demonstration; the note keeps the registration of its issue.
INSERT INTO korva_fis.v_nota_saida_icms
       (id_item_nota, id_nota_fiscal, codigo_empresa, tipo_item, registro_efd, modelo, cod_sit, situacao_nfe,
        especie, serie, documento, chave_nfe, data_emissao, data_saida_entrada, origem, id_categoria_pedido,
        categoria, id_pdv, uf_empresa, id_entidade, consumidor_final, numero_item, codigo_produto, quantidade,
        unidade, valor_unitario, valor_total_produtos, cfop, cst_icms, cst_pis, cst_cofins, sub_operacao,
        modalidade_frete, cod_cta_item, observacoes) VALUES
  (2861, 1861, 1, 'P', 'C100', '55', '00', 'A', 'NFE', '1', '1861', '35241247318295000102550010000018611186118613',
   '2024-12-20', '2024-12-20', 'V', 1, 'Venda de mercadorias', NULL, 'SP', 208, 0, 1, 'CEL-5G', 2, 'UN', 100.00,
   200.00, 6912, 41, '49', '49', NULL, 0, '1.1.3.01', 'Remessa para demonstração: retorno em até 60 dias.');

UPDATE korva_fis.v_nota_saida_icms n
   SET cnpj_cpf = e.cgc, ie = '058721380', razao_social = e.nome, codigo_municipio = e.codigo_municipio,
       uf = e.uf, tipo_pessoa = e.tipo_pessoa, codigo_cliente = c.codigo_cliente,
       codigo_material = p.codigo_material, ncm = p.classificacao_fiscal, descricao = p.descricao,
       gtin = coalesce(p.codigo_barras, 'SEM GTIN'),
       valor_contabil = n.valor_total_produtos, valor_icms_isentas = n.valor_total_produtos,
       valor_total_nota = 200.00
  FROM korva_ven.entidade e
  LEFT JOIN korva_fin.cliente c ON c.id_entidade = e.id_entidade,
       korva_ven.produto p
 WHERE e.id_entidade = n.id_entidade AND p.codigo_produto = n.codigo_produto AND n.id_nota_fiscal = 1861;
SELECT setval('korva_nfe.sq_item_nota', greatest(2900, (SELECT last_value FROM korva_nfe.sq_item_nota)));
SELECT setval('korva_nfe.sq_nota_fiscal', greatest(1861, (SELECT last_value FROM korva_nfe.sq_nota_fiscal)));

-- December computed again, as the ledger window's apurar does.
CALL pkg_apuracao_icms.apurar_feef(1, DATE '2024-12-01', DATE '2024-12-31', 12, 0, 1);
CALL pkg_apuracao_icms.apurar_fundersul(1, DATE '2024-12-01', DATE '2024-12-31', 12, 0, 1);
CALL pkg_apuracao_icms.apurar_fundeinfra(1, DATE '2024-12-01', DATE '2024-12-31', 12, 0, NULL);
CALL pkg_apuracao_icms_st.apurar_icms_st(12);
CALL pkg_apuracao_difal.apurar_difal(12);
CALL pkg_apuracao_icms.gerar_apuracao_icms(1, DATE '2024-12-01', DATE '2024-12-31', 12, 0, 1);
TRUNCATE korva_fis.log_chamada_apuracao;
