-- One participant of register 0150 with the registration chosen for it, its state, CEP and phone.
INSERT INTO korva_nfe.temp_inscricao_estadual_0150
       (inscricao_estadual_dest, tipo_dest, id_entidade_dest, nome_dest, logradouro_dest, numero_dest,
        bairro_dest, codigo_pais_dest, cnpj_dest, cpf_dest, codigo_municipio_dest, suframa_dest, codigo_cliente,
        uf_dest, cep, fone)
VALUES (CAST(:inscricao_estadual_dest AS varchar), CAST(:tipo_dest AS varchar), CAST(:id_entidade_dest AS varchar),
        substr(CAST(:nome_dest AS varchar), 1, 100), substr(CAST(:logradouro_dest AS varchar), 1, 100),
        substr(CAST(:numero_dest AS varchar), 1, 10), substr(CAST(:bairro_dest AS varchar), 1, 60),
        CAST(:codigo_pais_dest AS varchar), CAST(:cnpj_dest AS varchar), CAST(:cpf_dest AS varchar),
        CAST(:codigo_municipio_dest AS varchar), CAST(:suframa_dest AS varchar), CAST(:codigo_cliente AS varchar),
        CAST(:uf_dest AS varchar), CAST(:cep AS varchar), CAST(:fone AS varchar))
