-- Records around the documents that the later blocks of the EFD ICMS/IPI file read: fiscal printers,
-- SAT equipment and their Z reductions (block C), point-of-sale coupons with their card receipts and
-- export invoices (block 1), production plans, batches and requisitions (block K). Only the columns
-- the demo company's month fills are here; the issues of those blocks add what their registers read.
--
-- Keys chosen here:
--   korva_fin.pdv              (310) gains the printer's EFD model (modelo_documento_efd, '2D' when
--                              empty), model, serial number and cashier, and the serial number of a
--                              SAT equipment (sat_numero_serie_equipamento)
--   korva_fis.reducao_z        (310) gains the counters and totals of the reduction
--   korva_fis.reducao_z_item   id_reducao_z_item (korva_fis.sq_reducao_z_item); one totaliser of a
--                              reduction: codigo_totalizador as the printer names it ('F1', 'I1',
--                              'N1', '01T1800', 'Can-T' ...), carga_tributaria 1 when it bears tax
--   korva_pdv.cartao_operadora id_cartao_operadora; id_entidade the operator's entity
--   korva_pdv.cupom            id_cupom; id_nota_fiscal the NFC-e or CF-e it was issued as;
--                              situacao 'A' authorized, 'D' typed, 'C' cancelled
--   korva_pdv.cupom_recebimento id_cupom_recebimento; forma 'C' card, 'D' cash, 'P' instant payment;
--                              id_cartao_operadora for card receipts
--   korva_ven.categoria_pedido (310) gains cnpj_intermediador, the marketplace of its sales
--   korva_fis.empresa          gains the switches of the card-payment register
--   korva_ven.ordem_venda      id_ordem_venda; situacao 'F' finished
--   korva_ven.invoice          id_invoice; tipo_declaracao 0 export declaration, 1 simplified, 2 single
--                              declaration (DU-E); codigo_pais_destino a korva_fis.pais code
--   korva_ven.container        id_container; id_invoice and id_ordem_venda the invoice and the order
--                              it ships; exportacao_indireta 1 with codigo_fornecedor_ind the supplier
--   korva_mat.nota_saida       (310) gains id_ordem_venda, the order an output note invoices
--   korva_pcp.familia          id_familia; ordem_custo the cost order of its production documents
--   korva_pcp.tabela_pcp       (310) gains id_familia, data_encerramento (the production's end, read
--                              by block K; data_fechamento is when the plan was closed),
--                              operacao ('P' production, 'R' reprocessing, 'C' cancelled),
--                              producao_conjunta 1 joint production, origem
--   korva_pcp.linha_producao   (310) gains tipo_processo ('B' processing by other firms)
--   korva_pcp.item_tabela_pcp  id_item_tabela_pcp; the products a plan programs
--   korva_pcp.lote_entrada     id_lote_entrada; a produced batch of a plan: tipo_movimento 'PRD'
--                              production, 'REP' reprocessing; quantidade, and peso for 'KG' products
--   korva_mat.requisicao       id_requisicao; materials served from a warehouse to a plan for a product
--   korva_mat.item_requisicao  id_item_requisicao; id_requisicao its requisition

CREATE SCHEMA IF NOT EXISTS korva_pdv;
GRANT USAGE ON SCHEMA korva_pdv TO "KORVA_USER";
ALTER DEFAULT PRIVILEGES IN SCHEMA korva_pdv GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO "KORVA_USER";
ALTER DEFAULT PRIVILEGES IN SCHEMA korva_pdv GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO "KORVA_USER";

-- ---- Fiscal printers, SAT equipment and Z reductions ------------------------------------------------

ALTER TABLE korva_fin.pdv
  ADD COLUMN IF NOT EXISTS modelo_documento_efd         varchar(2),
  ADD COLUMN IF NOT EXISTS modelo_ecf                   varchar(20),
  ADD COLUMN IF NOT EXISTS numero_serie                 varchar(21),
  ADD COLUMN IF NOT EXISTS codigo_caixa                 varchar(3),
  ADD COLUMN IF NOT EXISTS sat_numero_serie_equipamento varchar(9);

-- cro the restart counter, crz the reduction counter, coo_final the reduction's own operation
-- counter, grande_total the printer's grand total after it, venda_bruta the day's gross sales.
ALTER TABLE korva_fis.reducao_z
  ADD COLUMN IF NOT EXISTS cro          integer,
  ADD COLUMN IF NOT EXISTS crz          integer,
  ADD COLUMN IF NOT EXISTS coo_final    integer,
  ADD COLUMN IF NOT EXISTS grande_total numeric(17,2),
  ADD COLUMN IF NOT EXISTS venda_bruta  numeric(15,2);

CREATE SEQUENCE korva_fis.sq_reducao_z_item;
CREATE TABLE korva_fis.reducao_z_item (
  id_reducao_z_item  integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_reducao_z_item'),
  id_reducao_z       integer NOT NULL REFERENCES korva_fis.reducao_z,
  codigo_totalizador varchar(7) NOT NULL,
  descricao          varchar(60),
  carga_tributaria   numeric(1) NOT NULL DEFAULT 0,
  valor_acumulado    numeric(15,2) NOT NULL DEFAULT 0
);
ALTER SEQUENCE korva_fis.sq_reducao_z_item OWNED BY korva_fis.reducao_z_item.id_reducao_z_item;
CREATE INDEX reducao_z_item_reducao ON korva_fis.reducao_z_item (id_reducao_z);

-- ---- Point-of-sale coupons and card receipts -------------------------------------------------------

ALTER TABLE korva_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS cnpj_intermediador varchar(18);

ALTER TABLE korva_fis.empresa
  ADD COLUMN IF NOT EXISTS gerar_registro_1601     numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mov_manuais_1601        numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mov_receber_1601        numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mov_contra_partida_1601 numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mov_extrato_1601        numeric(1) DEFAULT 0;

CREATE TABLE korva_pdv.cartao_operadora (
  id_cartao_operadora integer PRIMARY KEY,
  descricao           varchar(100) NOT NULL,
  id_entidade         integer NOT NULL
);

CREATE TABLE korva_pdv.cupom (
  id_cupom            integer PRIMARY KEY,
  codigo_empresa      integer NOT NULL,
  id_pdv              integer,
  id_nota_fiscal      integer,
  id_categoria_pedido integer,
  data_emissao        timestamp(0) without time zone NOT NULL,
  situacao            char(1) NOT NULL DEFAULT 'A',
  tipo_emissao_nfce   numeric(1) DEFAULT 1,
  valor_total         numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX cupom_empresa_data ON korva_pdv.cupom (codigo_empresa, data_emissao);

CREATE TABLE korva_pdv.cupom_recebimento (
  id_cupom_recebimento integer PRIMARY KEY,
  id_cupom             integer NOT NULL REFERENCES korva_pdv.cupom,
  forma                char(1) NOT NULL,
  id_cartao_operadora  integer REFERENCES korva_pdv.cartao_operadora,
  valor                numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX cupom_recebimento_cupom ON korva_pdv.cupom_recebimento (id_cupom);

-- ---- Exports ------------------------------------------------------------------------------------------

CREATE TABLE korva_ven.ordem_venda (
  id_ordem_venda integer PRIMARY KEY,
  codigo_empresa integer NOT NULL,
  id_entidade    integer,
  situacao       char(1) NOT NULL DEFAULT 'A'
);

-- numero_declaracao and data_declaracao the export declaration; numero_re the export registration;
-- numero_bl and data_bl the bill of lading; data_averbacao_sd the customs clearance.
CREATE TABLE korva_ven.invoice (
  id_invoice          integer PRIMARY KEY,
  codigo_empresa      integer NOT NULL,
  numero              varchar(20) NOT NULL,
  tipo_declaracao     numeric(1) NOT NULL DEFAULT 2,
  numero_declaracao   varchar(14),
  data_declaracao     date,
  numero_re           varchar(20),
  numero_bl           varchar(18),
  data_bl             date,
  data_averbacao_sd   date,
  codigo_pais_destino integer
);

CREATE TABLE korva_ven.container (
  id_container          integer PRIMARY KEY,
  id_invoice            integer NOT NULL REFERENCES korva_ven.invoice,
  id_ordem_venda        integer NOT NULL REFERENCES korva_ven.ordem_venda,
  numero                varchar(20),
  exportacao_indireta   numeric(1) NOT NULL DEFAULT 0,
  codigo_fornecedor_ind integer
);
CREATE INDEX container_invoice ON korva_ven.container (id_invoice);

ALTER TABLE korva_mat.nota_saida
  ADD COLUMN IF NOT EXISTS id_ordem_venda integer;

-- ---- Production ---------------------------------------------------------------------------------------

CREATE TABLE korva_pcp.familia (
  id_familia  integer PRIMARY KEY,
  descricao   varchar(100) NOT NULL,
  ordem_custo integer
);

ALTER TABLE korva_pcp.tabela_pcp
  ADD COLUMN IF NOT EXISTS id_familia        integer,
  ADD COLUMN IF NOT EXISTS data_encerramento timestamp(0) without time zone,
  ADD COLUMN IF NOT EXISTS operacao          char(1) DEFAULT 'P',
  ADD COLUMN IF NOT EXISTS producao_conjunta numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS origem            char(1);

ALTER TABLE korva_pcp.linha_producao
  ADD COLUMN IF NOT EXISTS tipo_processo char(1) DEFAULT 'P';

CREATE TABLE korva_pcp.item_tabela_pcp (
  id_item_tabela_pcp    integer PRIMARY KEY,
  id_tabela_pcp         integer NOT NULL REFERENCES korva_pcp.tabela_pcp,
  codigo_produto        varchar(30) NOT NULL,
  quantidade_programada numeric(17,6) NOT NULL DEFAULT 0
);
CREATE INDEX item_tabela_pcp_tabela ON korva_pcp.item_tabela_pcp (id_tabela_pcp);

CREATE TABLE korva_pcp.lote_entrada (
  id_lote_entrada integer PRIMARY KEY,
  id_tabela_pcp   integer NOT NULL REFERENCES korva_pcp.tabela_pcp,
  codigo_produto  varchar(30) NOT NULL,
  data_producao   timestamp(0) without time zone NOT NULL,
  tipo_movimento  varchar(3) NOT NULL DEFAULT 'PRD',
  quantidade      numeric(17,6) NOT NULL DEFAULT 0,
  peso            numeric(17,6) NOT NULL DEFAULT 0,
  id_almoxarifado integer
);
CREATE INDEX lote_entrada_tabela ON korva_pcp.lote_entrada (id_tabela_pcp);

CREATE TABLE korva_mat.requisicao (
  id_requisicao    integer PRIMARY KEY,
  codigo_empresa   integer NOT NULL,
  id_tabela_pcp    integer REFERENCES korva_pcp.tabela_pcp,
  codigo_produto   varchar(30),
  id_almoxarifado  integer,
  data_atendimento timestamp(0) without time zone
);

CREATE TABLE korva_mat.item_requisicao (
  id_item_requisicao integer PRIMARY KEY,
  id_requisicao      integer NOT NULL REFERENCES korva_mat.requisicao,
  codigo_material    integer NOT NULL,
  quantidade         numeric(17,6) NOT NULL DEFAULT 0
);
CREATE INDEX item_requisicao_requisicao ON korva_mat.item_requisicao (id_requisicao);
