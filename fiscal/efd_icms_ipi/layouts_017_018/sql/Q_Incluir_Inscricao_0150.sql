-- A batch of participants of register 0150 with the registration decided for each: every parameter
-- an array of one column, a participant per position; name, street, number and district cut to 60
-- characters.
INSERT INTO korva_nfe.temp_inscricao_estadual_0150
       (inscricao_estadual_dest, tipo_dest, id_entidade_dest, nome_dest, logradouro_dest, numero_dest,
        bairro_dest, codigo_pais_dest, cnpj_dest, cpf_dest, codigo_municipio_dest, suframa_dest, codigo_cliente)
SELECT p.inscricao_estadual_dest, p.tipo_dest, p.id_entidade_dest, substr(p.nome_dest, 1, 60),
       substr(p.logradouro_dest, 1, 60), substr(p.numero_dest, 1, 60), substr(p.bairro_dest, 1, 60),
       p.codigo_pais_dest, p.cnpj_dest, p.cpf_dest, p.codigo_municipio_dest, p.suframa_dest, p.codigo_cliente
  FROM unnest(CAST(:inscricao_estadual_dest AS varchar[]), CAST(:tipo_dest AS varchar[]),
              CAST(:id_entidade_dest AS varchar[]), CAST(:nome_dest AS varchar[]), CAST(:logradouro_dest AS varchar[]),
              CAST(:numero_dest AS varchar[]), CAST(:bairro_dest AS varchar[]), CAST(:codigo_pais_dest AS varchar[]),
              CAST(:cnpj_dest AS varchar[]), CAST(:cpf_dest AS varchar[]), CAST(:codigo_municipio_dest AS varchar[]),
              CAST(:suframa_dest AS varchar[]), CAST(:codigo_cliente AS varchar[]))
       AS p (inscricao_estadual_dest, tipo_dest, id_entidade_dest, nome_dest, logradouro_dest, numero_dest,
             bairro_dest, codigo_pais_dest, cnpj_dest, cpf_dest, codigo_municipio_dest, suframa_dest, codigo_cliente)
