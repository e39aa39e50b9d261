-- Company 1 in São Paulo with the year 2024 and its December period (id 1), as the EFD block
-- benchmarks load it.
INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES (3550308, 'São Paulo', 'SP', 3550308);
INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('01310100', 3550308);
INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, tipo_pessoa, cgc, inscricao_estadual, uf,
                               perfil_efd, cep, endereco, numero, bairro)
VALUES (1, 'Empresa Sintética de Comércio Ltda', 'Sintética', 'J', '47318295000102', '536182070017', 'SP', 'A',
        '01310100', 'Avenida Paulista', '1000', 'Bela Vista');
INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, contador_nome)
VALUES (1, DATE '2024-01-01', DATE '2024-12-31', 'Contador Sintético');
INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, ano, mes, tipo, data_inicial, data_final,
                                     nome_contador, cpf_contador)
VALUES (1, 1, 2024, 12, 'P', DATE '2024-12-01', DATE '2024-12-31', 'Contador Sintético', '12345678909');

