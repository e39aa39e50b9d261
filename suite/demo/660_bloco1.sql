-- Block 1 of the demo company's December 2024 beyond the card coupons and the export of 610: the
-- receivables collected through a bank account count as card and intermediary receipts (register
-- 1601, origin 'R' with its history code mapped for the company).

INSERT INTO korva_fin.agencia (id_agencia, codigo_banco, codigo_agencia, nome, cnpj, codigo_pais, uf, codigo_municipio,
                               endereco, bairro) VALUES
  (1, '341', '0912', 'Banco Paulista - Agência Paulista', '60.701.190/0912-23', 1058, 'SP', '3550308',
   'Avenida Paulista', 'Bela Vista');
INSERT INTO korva_fin.conta_corrente (id_conta_corrente, codigo_empresa, id_agencia, numero) VALUES (1, 1, 1, '12345-6');
INSERT INTO korva_fin.especie_movimento (id_especie_movimento, descricao, tipo) VALUES
  (1, 'Crédito em conta', 'C');

UPDATE korva_fis.empresa SET mov_receber_1601 = 1 WHERE codigo_empresa = 1;
INSERT INTO korva_fis.empresa_historico_bancario_efd (codigo_empresa, codigo_historico) VALUES (1, 60);

INSERT INTO korva_fin.movimento_bancario (id_movimento_bancario, codigo_empresa, id_conta_corrente,
                                          id_especie_movimento, codigo_historico, data_movimento, origem, valor) VALUES
  (1, 1, 1, 1, 60, '2024-12-20', 'R', 1180.00);
INSERT INTO korva_fin.recebimento_titulo (id_recebimento_titulo, id_movimento_bancario, valor_bruto) VALUES
  (1, 1, 1200.00);
