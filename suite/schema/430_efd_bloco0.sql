-- What the item list of block 0 of the EFD ICMS/IPI file reads besides the records of 400: the
-- species of cattle items, the producers' municipality codes of the GIA, the DIPAM parameters of the
-- entry and order categories, the freight records of producer loads, and the period's choice of the
-- export date.
--
-- Keys chosen here:
--   korva_pec.especie                  id_especie; codigo_material_recebimento the material an entry
--                                      of the species is received as
--   korva_fis.v_nota_entrada_icms      (310) gains id_especie (a cattle item) and codigo_gia (the GIA
--                                      code of the note's municipality, when the note has one)
--   korva_fis.parametro_dipam          id_parametro_dipam; (codigo_empresa, id_categoria_nota_entrada)
--                                      or (codigo_empresa, id_categoria_pedido): codigo_ipm the DIPAM item
--                                      code of that category's notes
--   korva_pec.frete_ctrc               id_frete_ctrc; id_nota_fiscal the output note (D100) of the
--                                      freight, id_cidade_coleta the korva_fin.cidade code where the load
--                                      was collected
--   korva_nfe.temp_itens_bloco0_sessao no key: the item lines of block 0 of one database session's run
--                                      (sessao = korva.sessao_banco()); code works through the view
--                                      korva_nfe.temp_itens_bloco0, which shows and deletes only the
--                                      session's rows and takes only rows that name the session. Unlogged:
--                                      rows of a run, never needed after a crash.
--   korva_fis.apuracao_icms            gains utiliza_data_averbacao_1100 (1 = exports are selected by the
--                                      customs clearance date, 0 by the bill-of-lading date) and
--                                      considera_nota_cancelada_1100 (1 = cancelled export notes count)

CREATE TABLE korva_pec.especie (
  id_especie                 integer PRIMARY KEY,
  descricao                  varchar(60) NOT NULL,
  codigo_material_recebimento integer REFERENCES korva_mat.material
);

ALTER TABLE korva_fis.v_nota_entrada_icms
  ADD COLUMN IF NOT EXISTS id_especie integer,
  ADD COLUMN IF NOT EXISTS codigo_gia varchar(5);

CREATE TABLE korva_fis.parametro_dipam (
  id_parametro_dipam        integer PRIMARY KEY,
  codigo_empresa            integer NOT NULL REFERENCES korva_fis.empresa,
  id_categoria_nota_entrada integer REFERENCES korva_mat.categoria_nota_entrada,
  id_categoria_pedido       integer REFERENCES korva_ven.categoria_pedido,
  codigo_ipm                varchar(10),
  CHECK ((id_categoria_nota_entrada IS NULL) <> (id_categoria_pedido IS NULL))
);
CREATE UNIQUE INDEX parametro_dipam_entrada ON korva_fis.parametro_dipam (codigo_empresa, id_categoria_nota_entrada)
  WHERE id_categoria_nota_entrada IS NOT NULL;
CREATE UNIQUE INDEX parametro_dipam_pedido ON korva_fis.parametro_dipam (codigo_empresa, id_categoria_pedido)
  WHERE id_categoria_pedido IS NOT NULL;

CREATE TABLE korva_pec.frete_ctrc (
  id_frete_ctrc    integer PRIMARY KEY,
  id_nota_fiscal   integer NOT NULL,
  id_cidade_coleta integer,
  data             date
);
CREATE INDEX frete_ctrc_nota ON korva_pec.frete_ctrc (id_nota_fiscal);

ALTER TABLE korva_fis.apuracao_icms
  ADD COLUMN IF NOT EXISTS utiliza_data_averbacao_1100   numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS considera_nota_cancelada_1100 numeric(1) DEFAULT 0;

-- The item list of block 0: one row per item line of a source of registers 0200, 0205 and 0220, read
-- by them and by 0190 (lista_unidades: the line's units are listed in 0190).
CREATE UNLOGGED TABLE korva_nfe.temp_itens_bloco0_sessao (
  sessao          text NOT NULL DEFAULT korva.sessao_banco(),
  fonte           integer,
  cod_item        varchar(60),
  codigo_material integer,
  codigo_produto  varchar(30),
  descricao       varchar(200),
  ncm             varchar(10),
  unidade         varchar(6),
  aliquota_icms   numeric(7,4),
  gtin            varchar(30),
  id_item_nota    integer,
  lista_unidades  boolean NOT NULL DEFAULT false
);
CREATE INDEX temp_itens_bloco0_sessao_s ON korva_nfe.temp_itens_bloco0_sessao (sessao);
REVOKE ALL ON korva_nfe.temp_itens_bloco0_sessao FROM "KORVA_USER";

-- The session is computed once per statement (a sub-query), not once per row: an insert names it
-- the same way, and the check option refuses a row of another session.
CREATE VIEW korva_nfe.temp_itens_bloco0 AS
  SELECT sessao, fonte, cod_item, codigo_material, codigo_produto, descricao, ncm, unidade, aliquota_icms, gtin,
         id_item_nota, lista_unidades
    FROM korva_nfe.temp_itens_bloco0_sessao
   WHERE sessao = (SELECT korva.sessao_banco())
  WITH CHECK OPTION;
GRANT SELECT, INSERT, UPDATE, DELETE ON korva_nfe.temp_itens_bloco0 TO "KORVA_USER";
