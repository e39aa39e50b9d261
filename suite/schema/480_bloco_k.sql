-- Records of production, slaughter, stock movements and dispatched batches that block K of the EFD
-- ICMS/IPI file reads besides the production plans, batches and requisitions of
-- 420_documentos_blocos_efd.sql and the incoming notes of 310_notas_icms.sql.
--
-- Keys chosen here:
--   korva_pcp.grupo                  id_grupo; a group of products: id_familia the family whose cost
--                                    order its slaughter production takes, base_rendimento 'P' yield
--                                    measured on the produced weight
--   korva_pcp.grupo_materia_prima    (id_grupo, codigo_produto): the raw materials the products of a
--                                    group consume (quarters, carcasses, received animals)
--   korva_ven.produto                gains id_grupo (korva_pcp.grupo)
--   korva_pcp.parametro_lote         id_parametro_lote; a kind of entry batch: origem 'M' slaughter
--                                    yield, 'P' production; rendimento 1 a yield batch; sobra_producao
--                                    1 a production leftover
--   korva_pcp.lote_entrada           (420) gains id_parametro_lote
--   korva_pcp.tabela_pcp             (420) origem 'M' a slaughter table, 'B' a processing return
--                                    codigo_produto_ordem the order's product that a table of
--                                    operacao 'C' reclassifies into its item's product
--   korva_pec.especie_gado           id_especie_gado; codigo_produto the carcass product;
--                                    codigo_produto_recebimento the product of the received animal
--   korva_pec.lote_abate             id_lote_abate; the slaughter of a day on a production line, closed
--                                    when data_fechamento and usuario_fechamento are present
--   korva_pec.carcaca_pesagem        id_carcaca_pesagem; one carcass of a slaughter batch, its two
--                                    half weights
--   korva_pec.pesagem_desossa        id_pesagem_desossa; a deboning weighing on a production table:
--                                    codigo_produto the weighed (consumed) product, id_lote_entrada the
--                                    batch it went into (null when none)
--   korva_pcp.quarteio               id_quarteio; a hanging quarter: an entry batch made of a species
--   korva_ven.conta_corrente_produto id_conta_corrente_produto; a product account entry, tied to the
--                                    item of a production table; quantidade_1 its weight, quantidade_2
--                                    its units
--   korva_pcp.transformacao_produto  id_transformacao_produto; one product turned into another,
--                                    situacao 'F' closed on data_encerramento
--   korva_pcp.tabela_pcp_ret_beneficiamento  id_ret_beneficiamento; an incoming note (id_nota_fiscal
--                                    of korva_fis.v_nota_entrada_icms) by which another firm returned
--                                    what it made for a production table: tipo_retorno 'A' the inputs
--                                    it consumed, one note item each
--   korva_pcp.ficha_tecnica          id_ficha_tecnica; the technical sheet of a product
--   korva_pcp.ficha_tecnica_item     id_ficha_tecnica_item; a component product of a sheet
--   korva_pcp.ficha_tecnica_item_sub id_ficha_tecnica_item_sub; a material that may stand in for the
--                                    component of a sheet item
--   korva_pcp.pesagem_produto        id_pesagem_produto; a product weighed on a line of the company
--                                    under a batch parameter (slaughter yield when its origem is 'M')
--   korva_mat.conta_corrente_estoque sequencial_material; one stock movement of a material in a
--                                    warehouse: operacao 'E' in, 'S' out, on data_saldo; manual 1 typed
--                                    by hand; id_acerto the stock settlement and id_lote_abate_preco
--                                    the slaughter-batch price it settles; id_conta_corrente_produto
--                                    the product account entry it posts
--   korva_mat.v_conta_corrente_estoque  view: the manual stock movements
--   korva_mat.item_entrada_composto  id_item_entrada_composto; a component of an incoming note item
--                                    (id_item_nota): its material and the stock movement that took it
--                                    in (sequencial_estoque)
--   korva_ven.item_pedido            id_item_pedido; an item of a sale order of the company,
--                                    seq_conta_corrente_entrada the product account entry of the
--                                    product it dispatches
--   korva_ven.item_pedido_lote       id_item_pedido_lote; a batch dispatched for an order item: its
--                                    own product and weight

CREATE TABLE korva_pcp.grupo (
  id_grupo        integer PRIMARY KEY,
  descricao       varchar(100) NOT NULL,
  id_familia      integer REFERENCES korva_pcp.familia,
  base_rendimento char(1)
);

CREATE TABLE korva_pcp.grupo_materia_prima (
  id_grupo       integer NOT NULL REFERENCES korva_pcp.grupo,
  codigo_produto varchar(30) NOT NULL,
  PRIMARY KEY (id_grupo, codigo_produto)
);

ALTER TABLE korva_ven.produto ADD COLUMN IF NOT EXISTS id_grupo integer;

CREATE TABLE korva_pcp.parametro_lote (
  id_parametro_lote integer PRIMARY KEY,
  descricao         varchar(100),
  origem            char(1) NOT NULL DEFAULT 'P',
  rendimento        numeric(1) NOT NULL DEFAULT 0,
  sobra_producao    numeric(1) NOT NULL DEFAULT 0
);

ALTER TABLE korva_pcp.lote_entrada ADD COLUMN IF NOT EXISTS id_parametro_lote integer;

CREATE TABLE korva_pec.especie_gado (
  id_especie_gado            integer PRIMARY KEY,
  descricao                  varchar(60) NOT NULL,
  codigo_produto             varchar(30),
  codigo_produto_recebimento varchar(30)
);

CREATE TABLE korva_pec.lote_abate (
  id_lote_abate      integer PRIMARY KEY,
  id_linha_producao  integer NOT NULL REFERENCES korva_pcp.linha_producao,
  id_especie_gado    integer NOT NULL REFERENCES korva_pec.especie_gado,
  data_abate         date NOT NULL,
  data_fechamento    timestamp(0) without time zone,
  usuario_fechamento varchar(30)
);

CREATE TABLE korva_pec.carcaca_pesagem (
  id_carcaca_pesagem integer PRIMARY KEY,
  id_lote_abate      integer NOT NULL REFERENCES korva_pec.lote_abate,
  data_pesagem       timestamp(0) without time zone NOT NULL,
  peso_1             numeric(17,3) NOT NULL DEFAULT 0,
  peso_2             numeric(17,3) NOT NULL DEFAULT 0
);
CREATE INDEX carcaca_pesagem_lote ON korva_pec.carcaca_pesagem (id_lote_abate);

CREATE TABLE korva_pec.pesagem_desossa (
  id_pesagem_desossa integer PRIMARY KEY,
  id_tabela_pcp      integer NOT NULL REFERENCES korva_pcp.tabela_pcp,
  id_lote_entrada    integer REFERENCES korva_pcp.lote_entrada,
  codigo_produto     varchar(30) NOT NULL,
  peso               numeric(17,3) NOT NULL DEFAULT 0,
  data_pesagem       timestamp(0) without time zone NOT NULL
);
CREATE INDEX pesagem_desossa_tabela ON korva_pec.pesagem_desossa (id_tabela_pcp);

CREATE TABLE korva_pcp.quarteio (
  id_quarteio     integer PRIMARY KEY,
  id_lote_entrada integer NOT NULL REFERENCES korva_pcp.lote_entrada,
  id_especie_gado integer NOT NULL REFERENCES korva_pec.especie_gado
);

CREATE TABLE korva_ven.conta_corrente_produto (
  id_conta_corrente_produto integer PRIMARY KEY,
  codigo_produto            varchar(30) NOT NULL,
  data                      timestamp(0) without time zone NOT NULL,
  id_item_tabela_pcp        integer REFERENCES korva_pcp.item_tabela_pcp,
  quantidade_1              numeric(17,6) NOT NULL DEFAULT 0,
  quantidade_2              numeric(17,6) NOT NULL DEFAULT 0
);
CREATE INDEX conta_corrente_produto_data ON korva_ven.conta_corrente_produto (data);

CREATE TABLE korva_pcp.transformacao_produto (
  id_transformacao_produto integer PRIMARY KEY,
  codigo_empresa           integer NOT NULL,
  codigo_produto_origem    varchar(30) NOT NULL,
  codigo_produto_destino   varchar(30) NOT NULL,
  peso                     numeric(17,6) NOT NULL DEFAULT 0,
  situacao                 char(1) NOT NULL DEFAULT 'A',
  data_encerramento        timestamp(0) without time zone
);

CREATE TABLE korva_pcp.tabela_pcp_ret_beneficiamento (
  id_ret_beneficiamento integer PRIMARY KEY,
  id_tabela_pcp         integer NOT NULL REFERENCES korva_pcp.tabela_pcp,
  id_nota_fiscal        integer NOT NULL,
  tipo_retorno          char(1) NOT NULL DEFAULT 'A'
);
CREATE INDEX tabela_pcp_ret_beneficiamento_tabela ON korva_pcp.tabela_pcp_ret_beneficiamento (id_tabela_pcp);

CREATE TABLE korva_pcp.ficha_tecnica (
  id_ficha_tecnica integer PRIMARY KEY,
  codigo_produto   varchar(30) NOT NULL
);

CREATE TABLE korva_pcp.ficha_tecnica_item (
  id_ficha_tecnica_item integer PRIMARY KEY,
  id_ficha_tecnica      integer NOT NULL REFERENCES korva_pcp.ficha_tecnica,
  codigo_produto        varchar(30) NOT NULL
);

CREATE TABLE korva_pcp.ficha_tecnica_item_sub (
  id_ficha_tecnica_item_sub integer PRIMARY KEY,
  id_ficha_tecnica_item     integer NOT NULL REFERENCES korva_pcp.ficha_tecnica_item,
  codigo_material           integer NOT NULL
);

CREATE TABLE korva_pcp.pesagem_produto (
  id_pesagem_produto integer PRIMARY KEY,
  id_linha_producao  integer NOT NULL REFERENCES korva_pcp.linha_producao,
  codigo_produto     varchar(30) NOT NULL,
  id_parametro_lote  integer REFERENCES korva_pcp.parametro_lote,
  peso               numeric(17,3) NOT NULL DEFAULT 0,
  data_pesagem       timestamp(0) without time zone NOT NULL
);

CREATE TABLE korva_mat.conta_corrente_estoque (
  sequencial_material       integer PRIMARY KEY,
  codigo_material           integer NOT NULL,
  id_almoxarifado           integer NOT NULL REFERENCES korva_mat.almoxarifado,
  data_saldo                timestamp(0) without time zone NOT NULL,
  operacao                  char(1) NOT NULL,
  quantidade                numeric(17,6) NOT NULL DEFAULT 0,
  manual                    numeric(1) NOT NULL DEFAULT 0,
  id_acerto                 integer,
  id_lote_abate_preco       integer,
  id_conta_corrente_produto integer REFERENCES korva_ven.conta_corrente_produto
);
CREATE INDEX conta_corrente_estoque_data ON korva_mat.conta_corrente_estoque (data_saldo);

CREATE VIEW korva_mat.v_conta_corrente_estoque AS
  SELECT sequencial_material, codigo_material, id_almoxarifado, data_saldo, operacao, quantidade,
         id_conta_corrente_produto
    FROM korva_mat.conta_corrente_estoque
   WHERE manual = 1;

CREATE TABLE korva_mat.item_entrada_composto (
  id_item_entrada_composto integer PRIMARY KEY,
  id_item_nota             integer NOT NULL,
  codigo_material          integer NOT NULL,
  sequencial_estoque       integer REFERENCES korva_mat.conta_corrente_estoque
);
CREATE INDEX item_entrada_composto_item ON korva_mat.item_entrada_composto (id_item_nota);

CREATE TABLE korva_ven.item_pedido (
  id_item_pedido             integer PRIMARY KEY,
  codigo_empresa             integer NOT NULL,
  seq_conta_corrente_entrada integer REFERENCES korva_ven.conta_corrente_produto
);

CREATE TABLE korva_ven.item_pedido_lote (
  id_item_pedido_lote integer PRIMARY KEY,
  id_item_pedido      integer NOT NULL REFERENCES korva_ven.item_pedido,
  codigo_produto      varchar(30) NOT NULL,
  peso                numeric(17,6) NOT NULL DEFAULT 0
);
CREATE INDEX item_pedido_lote_item ON korva_ven.item_pedido_lote (id_item_pedido);

CREATE SCHEMA IF NOT EXISTS pkg_saldo_estoque;
GRANT USAGE ON SCHEMA pkg_saldo_estoque TO "KORVA_USER";

ALTER TABLE korva_pcp.tabela_pcp ADD COLUMN IF NOT EXISTS codigo_produto_ordem varchar(30);
