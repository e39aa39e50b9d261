-- Price tables and product costs that the inventory of block H of the EFD ICMS/IPI file values its
-- items with (the unit-value options "Custo do Produto" and "Tabela Preço Estoque").
--
-- Keys chosen here:
--   korva_ven.tabela_preco        sequencial_tabela_preco (korva_ven.sq_tabela_preco); numero_tabela
--                                 the number the user types; cancelado 1 a cancelled table
--   korva_ven.item_tabela_preco   (sequencial_tabela_preco, codigo_produto, data_vigencia): the
--                                 product's price in the table from that day on
--   korva_pcp.custo_produto       (codigo_produto, data): the product's production cost computed on
--                                 that day

CREATE SEQUENCE korva_ven.sq_tabela_preco;
CREATE TABLE korva_ven.tabela_preco (
  sequencial_tabela_preco integer PRIMARY KEY DEFAULT nextval('korva_ven.sq_tabela_preco'),
  numero_tabela           integer NOT NULL,
  descricao               varchar(100) NOT NULL,
  cancelado               numeric(1) NOT NULL DEFAULT 0
);
ALTER SEQUENCE korva_ven.sq_tabela_preco OWNED BY korva_ven.tabela_preco.sequencial_tabela_preco;

CREATE TABLE korva_ven.item_tabela_preco (
  sequencial_tabela_preco integer NOT NULL REFERENCES korva_ven.tabela_preco,
  codigo_produto          varchar(30) NOT NULL REFERENCES korva_ven.produto,
  data_vigencia           date NOT NULL,
  preco                   numeric(17,6) NOT NULL,
  PRIMARY KEY (sequencial_tabela_preco, codigo_produto, data_vigencia)
);

CREATE TABLE korva_pcp.custo_produto (
  codigo_produto varchar(30) NOT NULL REFERENCES korva_ven.produto,
  data           date NOT NULL,
  custo          numeric(17,6) NOT NULL,
  PRIMARY KEY (codigo_produto, data)
);
