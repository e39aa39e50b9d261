-- The Nova GIA of the layouts before 0210: the company's own documents, the export registrations of
-- its notes through the containers of their orders, and the selections its records share.
--
-- Keys chosen here:
--   korva_fin.indice              id_indice; a currency (an order's currency is found in it)
--   korva_ven.container_produto   id_container_produto; a product line of a container, with its own
--                                 order (null: the container's) and export registration
-- Columns added:
--   korva_ven.ordem_venda   id_indice (its currency), codigo_empresa_faturamento (the billing company)
--   korva_ven.invoice       id_ordem_venda (its sales order)
--   korva_ven.container     situacao ('C' and 'D' leave it out), numero_re
--   korva_mat.nota_saida    data_emissao, situacao ('C' and 'R' leave it out)
-- Functions:
--   korva.so_caracter(texto)   the letters of the text, in order, as one run

CREATE TABLE IF NOT EXISTS korva_fin.indice (
  id_indice integer PRIMARY KEY,
  sigla     varchar(10) NOT NULL,
  descricao varchar(60)
);

ALTER TABLE korva_ven.ordem_venda
  ADD COLUMN IF NOT EXISTS id_indice                  integer,
  ADD COLUMN IF NOT EXISTS codigo_empresa_faturamento integer;

ALTER TABLE korva_ven.invoice
  ADD COLUMN IF NOT EXISTS id_ordem_venda integer;

ALTER TABLE korva_ven.container
  ADD COLUMN IF NOT EXISTS situacao  char(1) DEFAULT 'A',
  ADD COLUMN IF NOT EXISTS numero_re varchar(20);

CREATE TABLE IF NOT EXISTS korva_ven.container_produto (
  id_container_produto integer PRIMARY KEY,
  id_container         integer NOT NULL REFERENCES korva_ven.container,
  id_ordem_venda       integer,
  codigo_produto       varchar(30),
  numero_re            varchar(20)
);
CREATE INDEX IF NOT EXISTS container_produto_container ON korva_ven.container_produto (id_container);
CREATE INDEX IF NOT EXISTS container_produto_ordem ON korva_ven.container_produto (id_ordem_venda);

ALTER TABLE korva_mat.nota_saida
  ADD COLUMN IF NOT EXISTS data_emissao date,
  ADD COLUMN IF NOT EXISTS situacao     char(1);

CREATE OR REPLACE FUNCTION korva.so_caracter(p_texto text) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT regexp_replace(coalesce(p_texto, ''), '[^[:alpha:]]', '', 'g')::varchar $$;

