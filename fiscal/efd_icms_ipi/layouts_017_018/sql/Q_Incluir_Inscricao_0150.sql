-- A batch of participants of register 0150 with the registration decided for each (the work table's
-- function): every parameter an array of one column, a participant per position.
SELECT korva_nfe.inclui_inscricao_estadual_0150(
         CAST(:inscricao_estadual_dest AS varchar[]), CAST(:tipo_dest AS varchar[]), CAST(:id_entidade_dest AS varchar[]),
         CAST(:nome_dest AS varchar[]), CAST(:logradouro_dest AS varchar[]), CAST(:numero_dest AS varchar[]),
         CAST(:bairro_dest AS varchar[]), CAST(:codigo_pais_dest AS varchar[]), CAST(:cnpj_dest AS varchar[]),
         CAST(:cpf_dest AS varchar[]), CAST(:codigo_municipio_dest AS varchar[]), CAST(:suframa_dest AS varchar[]),
         CAST(:codigo_cliente AS varchar[]))
