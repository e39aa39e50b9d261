-- The PGVAT file: what its registers read beyond the EFD stand-in (the assets, the CIAP entries and the
-- customers come with the EFD block 0).
--
-- korva_nfe.temp_inscricao_estadual_0150: the participants' state, CEP and phone, which register 0150
-- of the PGVAT file writes (the EFD writers leave them empty).

ALTER TABLE korva_nfe.temp_inscricao_estadual_0150_sessao
  ADD COLUMN IF NOT EXISTS uf_dest varchar(2),
  ADD COLUMN IF NOT EXISTS cep     varchar(10),
  ADD COLUMN IF NOT EXISTS fone    varchar(20);

CREATE OR REPLACE VIEW korva_nfe.temp_inscricao_estadual_0150 AS
  SELECT inscricao_estadual_dest, id_entidade_dest, tipo_dest, nome_dest, codigo_pais_dest, cnpj_dest,
         cpf_dest, codigo_municipio_dest, suframa_dest, logradouro_dest, numero_dest, bairro_dest,
         codigo_cliente, uf_dest, cep, fone
    FROM korva_nfe.temp_inscricao_estadual_0150_sessao
   WHERE sessao = (SELECT korva.sessao_banco());
GRANT SELECT, INSERT, UPDATE, DELETE ON korva_nfe.temp_inscricao_estadual_0150 TO "KORVA_USER";
