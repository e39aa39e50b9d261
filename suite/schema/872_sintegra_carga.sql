-- The notes whose goods a transport document carries (Sintegra record 71). A carrier's conhecimento
-- names its shipper's notes, which are not notes of the suite: each covered note is kept with its own
-- data, under the transport document that carried it.
--
-- Keys chosen here:
--   korva_fis.nota_transportada  id_nota_transportada; id_nota_fiscal the transport document (an exit of
--                                korva_fis.v_nota_saida_icms); of the covered note: its shipper's or
--                                addressee's cnpj_cpf, ie, uf and tipo_pessoa ('F' a person, 'J' a
--                                company), its modelo, serie, documento (number), data_emissao,
--                                valor_total and, for an NF-e, its access key chave_nfe
CREATE TABLE korva_fis.nota_transportada (
  id_nota_transportada integer PRIMARY KEY,
  id_nota_fiscal       integer NOT NULL,
  cnpj_cpf             varchar(20),
  ie                   varchar(20),
  uf                   char(2),
  tipo_pessoa          char(1),
  modelo               varchar(2),
  serie                varchar(3),
  documento            varchar(20),
  data_emissao         date,
  valor_total          numeric(15, 2),
  chave_nfe            varchar(44)
);
CREATE INDEX nota_transportada_documento ON korva_fis.nota_transportada (id_nota_fiscal);
