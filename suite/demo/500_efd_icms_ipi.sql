-- EFD ICMS/IPI of the demo company: its address with the postal code and city register 0000 needs,
-- the accounting office's address (register 0100) and the exercise of 2024, so that every period of
-- 2024 writes its file.
INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES
  (3550308, 'São Paulo', 'SP', 3550308);
INSERT INTO korva_fin.cep (cep, codigo_cidade, logradouro, bairro) VALUES
  ('01310100', 3550308, 'Avenida Paulista', 'Bela Vista'),
  ('01002000', 3550308, 'Rua Direita', 'Sé');

UPDATE korva_fis.empresa
   SET cep = '01310-100', endereco = 'Avenida Paulista', numero = '1578', bairro = 'Bela Vista',
       telefone = '(11) 3170-2000', email = 'fiscal@korvademo.com.br', inscricao_municipal = '12345678'
 WHERE codigo_empresa = 1;

UPDATE korva_ven.entidade
   SET cep = '01002-000', endereco = 'Rua Direita', numero = '250', complemento = 'Conjunto 42', bairro = 'Sé'
 WHERE id_entidade = 100;

INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, contador_nome, contador_cpf,
                                              contador_crc)
VALUES (1, DATE '2024-01-01', DATE '2024-12-31', 'Ana Paula Ribeiro', '39053344705', 'SP-123456/O-8');
