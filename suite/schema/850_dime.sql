-- The DIME of Santa Catarina: what its records read beyond the ledger and the note tables.
--
-- Keys chosen here:
--   korva_mat.nota_entrada           id_nota_fiscal (the entry note of korva_fis.v_nota_entrada_icms);
--                                    data_livro its book date, situacao 'C' cancelled / 'R' returned,
--                                    id_propriedade_rural the rural property it came from
--   korva_mat.tributacao_entrada     id_tributacao_entrada; an entry note's tax rows by tax type
--                                    (codigo_tipo_imposto: 1 ICMS, 2 IPI, 11 the base of presumed
--                                    credit) and taxation (codigo_tipo_tributacao)
--   korva_fis.tributacao_saida       id_tributacao_saida; a complement exit note's tax rows
--   korva_mat.nota_devolucao         id_nota_devolucao; id_nota_fiscal the exit note of a purchase return
--   korva_mat.entrada_nota_devolucao id_entrada_nota_devolucao; the entries a return sends back
--   korva_mat.item_nota_devolucao    id_item_nota_devolucao; the returned items
--   korva_coop.propriedade_rural     id_propriedade_rural; the co-operative's rural properties (uf)
--   korva_fin.venda_pdv              id_venda_pdv; a point-of-sale sale (uf of its delivery)
--   korva_fin.venda_pdv_nota         (id_venda_pdv, id_nota_fiscal): the notes of a sale
--
-- Columns added:
--   korva_pec.propriedade_rural      cep (its city through korva_fin.cep)
--   korva_mat.categoria_nota_entrada livro_fiscal (1 in the book), isenta_valor_contabil
--   korva_mat.nota_saida             data_emissao, situacao, id_categoria_pedido, valor_total,
--                                    id_propriedade_rural (korva_coop)
--   korva_ven.categoria_pedido       registro_54 and livro_fiscal (1: in record 54, in the book),
--                                    tipo_registro_54 ('I' items, 'C' complement)
CREATE SCHEMA IF NOT EXISTS korva_coop;
GRANT USAGE ON SCHEMA korva_coop TO "KORVA_USER";

ALTER TABLE korva_pec.propriedade_rural ADD COLUMN IF NOT EXISTS cep varchar(8);

ALTER TABLE korva_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS livro_fiscal          numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS isenta_valor_contabil numeric(1) DEFAULT 0;

ALTER TABLE korva_mat.nota_saida
  ADD COLUMN IF NOT EXISTS data_emissao         date,
  ADD COLUMN IF NOT EXISTS situacao             char(1),
  ADD COLUMN IF NOT EXISTS id_categoria_pedido  integer,
  ADD COLUMN IF NOT EXISTS valor_total          numeric(15,2),
  ADD COLUMN IF NOT EXISTS id_propriedade_rural integer;

ALTER TABLE korva_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS registro_54      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livro_fiscal     numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tipo_registro_54 char(1);

ALTER TABLE korva_fis.v_nota_entrada_icms
  ADD COLUMN IF NOT EXISTS imprime_nota_devolucao numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS isenta_valor_contabil  numeric(1) DEFAULT 0;

CREATE TABLE korva_mat.nota_entrada (
  id_nota_fiscal            integer PRIMARY KEY,
  codigo_empresa            integer NOT NULL,
  uf                        char(2),
  data_livro                date,
  situacao                  char(1),
  id_categoria_nota_entrada integer REFERENCES korva_mat.categoria_nota_entrada,
  id_propriedade_rural      integer REFERENCES korva_pec.propriedade_rural,
  valor_total               numeric(15,2)
);
CREATE INDEX nota_entrada_livro ON korva_mat.nota_entrada (codigo_empresa, data_livro);

CREATE TABLE korva_mat.tributacao_entrada (
  id_tributacao_entrada  integer PRIMARY KEY,
  id_nota_fiscal         integer NOT NULL REFERENCES korva_mat.nota_entrada ON DELETE CASCADE,
  codigo_tipo_imposto    integer NOT NULL,
  codigo_tipo_tributacao integer NOT NULL,
  base_calculo           numeric(15,2),
  imposto_creditado      numeric(15,2)
);
CREATE INDEX tributacao_entrada_nota ON korva_mat.tributacao_entrada (id_nota_fiscal);

CREATE TABLE korva_fis.tributacao_saida (
  id_tributacao_saida    integer PRIMARY KEY,
  id_nota_fiscal         integer NOT NULL,
  codigo_tipo_imposto    integer NOT NULL,
  codigo_tipo_tributacao integer NOT NULL,
  base_calculo           numeric(15,2),
  imposto_debitado       numeric(15,2)
);
CREATE INDEX tributacao_saida_nota ON korva_fis.tributacao_saida (id_nota_fiscal);

CREATE TABLE korva_mat.nota_devolucao (
  id_nota_devolucao integer PRIMARY KEY,
  id_nota_fiscal    integer NOT NULL
);
CREATE TABLE korva_mat.entrada_nota_devolucao (
  id_entrada_nota_devolucao integer PRIMARY KEY,
  id_nota_devolucao         integer NOT NULL REFERENCES korva_mat.nota_devolucao ON DELETE CASCADE
);
CREATE TABLE korva_mat.item_nota_devolucao (
  id_item_nota_devolucao    integer PRIMARY KEY,
  id_entrada_nota_devolucao integer NOT NULL REFERENCES korva_mat.entrada_nota_devolucao ON DELETE CASCADE,
  quantidade                numeric(15,4),
  valor_unitario            numeric(15,6),
  valor_ipi_nfe             numeric(15,2),
  base_calculo_icms         numeric(15,2),
  aliquota_icms_nfe         numeric(7,4),
  valor_icms_nfe            numeric(15,2),
  base_calculo_icms_st      numeric(15,2)
);

CREATE TABLE korva_coop.propriedade_rural (
  id_propriedade_rural integer PRIMARY KEY,
  nome                 varchar(100) NOT NULL,
  uf                   char(2)
);

CREATE TABLE korva_fin.venda_pdv (
  id_venda_pdv   integer PRIMARY KEY,
  codigo_empresa integer NOT NULL,
  uf             char(2)
);
CREATE TABLE korva_fin.venda_pdv_nota (
  id_venda_pdv   integer NOT NULL REFERENCES korva_fin.venda_pdv ON DELETE CASCADE,
  id_nota_fiscal integer NOT NULL,
  PRIMARY KEY (id_venda_pdv, id_nota_fiscal)
);

GRANT SELECT, INSERT, UPDATE, DELETE ON korva_mat.nota_entrada, korva_mat.tributacao_entrada, korva_fis.tributacao_saida,
  korva_mat.nota_devolucao, korva_mat.entrada_nota_devolucao, korva_mat.item_nota_devolucao,
  korva_coop.propriedade_rural, korva_fin.venda_pdv, korva_fin.venda_pdv_nota TO "KORVA_USER";
