-- ICMS/IPI apuração: periods, ledgers, adjustment entries, history codes and their reference tables.
--
-- Keys chosen here:
--   korva_fis.apuracao_icms                 id_apuracao_icms (korva_fis.sq_apuracao_icms); one row per
--                                           principal period (tipo 'P') and per partial apuração
--   korva_fis.relacionamento_apuracao_icms  id_relacionamento_apuracao (korva_fis.sq_relaciona_apuracao_icms);
--                                           id_apuracao_icms_parcial unique (a partial belongs to one
--                                           principal); deleting a principal that still has partials is
--                                           refused, deleting a partial removes its link
--   korva_fis.apuracao_ipi                  id_apuracao_ipi = the period's id_apuracao_icms
--   korva_fis.apuracao_icms_item            id_apuracao_icms_item (korva_fis.sq_apuracao_icms_item)
--   korva_fis.apuracao_ipi_item             id_apuracao_ipi_item (korva_fis.sq_apuracao_ipi_item); its
--                                           id_apuracao_ipi is the period's id, so entries may be written
--                                           before the IPI ledger row exists
--   korva_fis.apuracao_icms_st              id_apuracao_icms_st (korva_fis.sq_apuracao_icms_st);
--                                           unique (id_apuracao_icms, uf)
--   korva_fis.apuracao_icms_st_item         id_apuracao_icms_st_item (korva_fis.sq_apuracao_icms_st_item)
--   korva_fis.apuracao_difal                id_apuracao_difal (korva_fis.sq_apuracao_difal);
--                                           unique (id_apuracao_icms, uf, origem), origem 'D' DIFAL, 'F' FCP
--   korva_fis.apuracao_difal_item           id_apuracao_difal_item (korva_fis.sq_apuracao_difal_item)
--   korva_fis.apuracao_icms_cfop            (id_apuracao_icms, tipo_nota, cfop): the period's invoice
--                                           totals by CFOP, written by gerar_apuracao_icms
--   korva_fis.historico_icms                id_historico_icms
--   korva_fis.historico_ipi                 id_historico_ipi
--   korva_fis.tabela_obrigacao_icms         id_tabela_obrigacao_icms (the EFD obligation codes)
--   korva_fis.parametro_livros              codigo_empresa (one row of book parameters per company)
--   korva_fis.efd_clas_estabelecimento      efd_clas_estab_ind; read through v_efd_clas_estabelecimento
--   korva_fis.versao_layout                 (tipo_arquivo, data_inicio): layout code of a file kind
--                                           from a start date on
--   korva_fis.log_chamada_apuracao          seq: one row per call of the apuração routines
--   Every child ledger row goes with its period (on delete cascade).
--
-- Flags are numeric(1), 1 ticked and 0 not. Period dates are dates; stamps are timestamps.

-- Company columns read by the apuração and its files.
ALTER TABLE korva_fis.empresa
  ADD COLUMN IF NOT EXISTS perfil_efd                     char(1),
  ADD COLUMN IF NOT EXISTS gera_bloco_1010_efd_fiscal     numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gera_bloco_1010                numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gera_bloco_1400                numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gera_registro_c197_pcat66      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gera_registro_d197_pcat66      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS versao_pref                    varchar(4),
  ADD COLUMN IF NOT EXISTS data_vigencia_bloco_k          timestamp(0) without time zone,
  ADD COLUMN IF NOT EXISTS gerar_registro_c197            numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cons_dif_aliquota_c197         char(1) DEFAULT 'I',
  ADD COLUMN IF NOT EXISTS gerar_registro_d197            numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cons_dif_aliquota_d197         char(1) DEFAULT 'I',
  ADD COLUMN IF NOT EXISTS gera_ajuste_difal_e110         numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gera_extra_apuracao_difal_e110 numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gera_registro_e116_difal       numeric(1) DEFAULT 0;

-- History codes of the adjustment entries. tipo 'D' debit, 'C' credit, 'E' deduction, 'T' information
-- only; estorno 1 a reversal; extra_apuracao 1 paid or due outside the apuração; efd_gia 1 usable in the
-- EFD and GIA files; codigo_ajuste the adjustment code an automatic entry of the code takes.
CREATE TABLE korva_fis.historico_icms (
  id_historico_icms             integer PRIMARY KEY,
  descricao                     varchar(200) NOT NULL,
  codigo_subitem                numeric(7,2),
  descricao_fundamentacao_legal varchar(4000),
  tipo                          char(1) NOT NULL CHECK (tipo IN ('D', 'C', 'E', 'T')),
  estorno                       numeric(1) DEFAULT 0,
  extra_apuracao                numeric(1) DEFAULT 0,
  efd_gia                       numeric(1) DEFAULT 1,
  dief                          numeric(1) DEFAULT 0,
  codigo_ajuste                 varchar(10)
);

CREATE TABLE korva_fis.historico_ipi (
  id_historico_ipi              integer PRIMARY KEY,
  descricao                     varchar(200) NOT NULL,
  codigo_subitem                numeric(7,2),
  descricao_fundamentacao_legal varchar(4000),
  tipo                          char(1) NOT NULL CHECK (tipo IN ('D', 'C', 'E')),
  estorno                       numeric(1) DEFAULT 0,
  extra_apuracao                numeric(1) DEFAULT 0,
  efd_gia                       numeric(1) DEFAULT 1,
  codigo_ajuste                 varchar(10)
);

-- Obligation codes of the ICMS payments (EFD E116 COD_OR).
CREATE TABLE korva_fis.tabela_obrigacao_icms (
  id_tabela_obrigacao_icms integer PRIMARY KEY,
  codigo_obrigacao         varchar(3) NOT NULL,
  descricao                varchar(200) NOT NULL
);
INSERT INTO korva_fis.tabela_obrigacao_icms (id_tabela_obrigacao_icms, codigo_obrigacao, descricao) VALUES
  (1,   '000', 'ICMS a recolher'),
  (2,   '001', 'ICMS da substituição tributária pelas entradas'),
  (3,   '002', 'ICMS da substituição tributária pelas saídas para o Estado'),
  (4,   '003', 'Antecipação do diferencial de alíquotas do ICMS'),
  (5,   '004', 'Antecipação do ICMS da importação'),
  (6,   '005', 'Antecipação tributária'),
  (7,   '006', 'ICMS resultante da alíquota adicional dos itens incluídos no Fundo de Combate à Pobreza'),
  (90,  '090', 'Outras obrigações do ICMS'),
  (999, '999', 'ICMS da substituição tributária pelas saídas para outro Estado');

-- Book parameters of a company: payment codes of DIFAL, FEEF and FUNDERSUL, the history codes and rate
-- of the fund entries, the adjustment codes of the CAT 66/2018 document adjustments.
CREATE TABLE korva_fis.parametro_livros (
  codigo_empresa                integer PRIMARY KEY REFERENCES korva_fis.empresa,
  codigo_receita_difal          varchar(20),
  id_tabela_obrigacao_difal     integer,
  codigo_receita_fundersul      varchar(20),
  id_tabela_obrigacao_fundersul integer,
  id_historico_fundersul        integer,
  codigo_receita_feef           varchar(20),
  id_tabela_obrigacao_feef      integer,
  id_historico_feef             integer,
  percentual_feef               numeric(7,4),
  codigo_ajuste_cat66_saida     varchar(10),
  codigo_ajuste_cat66_entrada   varchar(10)
);

-- Classification of an industrial establishment (EFD register 0002).
CREATE TABLE korva_fis.efd_clas_estabelecimento (
  efd_clas_estab_ind varchar(2) PRIMARY KEY,
  descricao          varchar(200) NOT NULL
);
INSERT INTO korva_fis.efd_clas_estabelecimento (efd_clas_estab_ind, descricao) VALUES
  ('00', 'Industrial - Transformação'),
  ('01', 'Industrial - Beneficiamento'),
  ('02', 'Industrial - Montagem'),
  ('03', 'Industrial - Acondicionamento ou Reacondicionamento'),
  ('04', 'Industrial - Renovação ou Recondicionamento'),
  ('05', 'Equiparado a industrial - Por opção'),
  ('06', 'Equiparado a industrial - Importação Direta'),
  ('07', 'Equiparado a industrial - Por lei específica'),
  ('08', 'Equiparado a industrial - Não enquadrado nos códigos 05, 06 ou 07'),
  ('09', 'Outros');

CREATE VIEW korva_fis.v_efd_clas_estabelecimento AS
  SELECT efd_clas_estab_ind, descricao
    FROM korva_fis.efd_clas_estabelecimento;

-- Layout codes of the files by start date: the code of a date is that of the latest row starting on or
-- before it. tipo_arquivo 'EFD' (EFD ICMS/IPI), 'PGVAT', 'DIEF'.
CREATE TABLE korva_fis.versao_layout (
  tipo_arquivo varchar(10) NOT NULL,
  data_inicio  date NOT NULL,
  versao       varchar(20) NOT NULL,
  PRIMARY KEY (tipo_arquivo, data_inicio)
);
INSERT INTO korva_fis.versao_layout (tipo_arquivo, data_inicio, versao) VALUES
  ('EFD', '2009-01-01', '002'), ('EFD', '2010-01-01', '003'), ('EFD', '2011-01-01', '004'),
  ('EFD', '2012-01-01', '005'), ('EFD', '2012-07-01', '006'), ('EFD', '2013-01-01', '007'),
  ('EFD', '2014-01-01', '008'), ('EFD', '2015-01-01', '009'), ('EFD', '2016-01-01', '010'),
  ('EFD', '2017-01-01', '011'), ('EFD', '2018-01-01', '012'), ('EFD', '2019-01-01', '013'),
  ('EFD', '2020-01-01', '014'), ('EFD', '2021-01-01', '015'), ('EFD', '2022-01-01', '016'),
  ('EFD', '2023-01-01', '017'), ('EFD', '2024-01-01', '018'),
  ('PGVAT', '2009-01-01', '01'),
  ('DIEF', '2009-01-01', '01.00.00'), ('DIEF', '2019-01-01', '02.00.00');

CREATE SEQUENCE korva_fis.sq_apuracao_icms;
CREATE SEQUENCE korva_fis.sq_relaciona_apuracao_icms;
CREATE SEQUENCE korva_fis.sq_apuracao_icms_item;
CREATE SEQUENCE korva_fis.sq_apuracao_ipi_item;
CREATE SEQUENCE korva_fis.sq_apuracao_icms_st;
CREATE SEQUENCE korva_fis.sq_apuracao_icms_st_item;
CREATE SEQUENCE korva_fis.sq_apuracao_difal;
CREATE SEQUENCE korva_fis.sq_apuracao_difal_item;

-- The period row. tipo 'P' own operations ('S' tax substitution); a partial apuração is a row of its own
-- listed in relacionamento_apuracao_icms. Open while data_fechamento is null.
CREATE TABLE korva_fis.apuracao_icms (
  id_apuracao_icms               integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_apuracao_icms'),
  codigo_empresa                 integer NOT NULL REFERENCES korva_fis.empresa,
  ano                            integer,
  mes                            integer,
  tipo                           char(1) NOT NULL DEFAULT 'P',
  uf                             char(2),
  data_inicial                   date NOT NULL,
  data_final                     date NOT NULL,
  tipo_escrituracao              numeric(1) DEFAULT 0,
  numero_recibo_anterior         varchar(50),
  atividade_preponderante        numeric(1) DEFAULT 0,
  efd_clas_estab_ind             varchar(2),
  -- accountant and accounting office (an entity of korva_ven.entidade)
  nome_contador                  varchar(100),
  cpf_contador                   varchar(14),
  crc_contador                   varchar(20),
  id_entidade_escritorio         integer,
  -- stamps; usuario_apuracao and data_apuracao mean that a whole apurar finished: its first step clears
  -- them and sets apuracao_incompleta to 1, its last step stamps them and sets it back to 0, so a period
  -- left with apuracao_incompleta 1 was cut short and may not be closed
  usuario_apuracao               varchar(128),
  data_apuracao                  timestamp(0) without time zone,
  apuracao_incompleta            numeric(1) DEFAULT 0,
  usuario_fechamento             varchar(128),
  data_fechamento                timestamp(0) without time zone,
  -- totals copied from the book at closing
  valor_saida                    numeric(15,2) DEFAULT 0,
  valor_entrada                  numeric(15,2) DEFAULT 0,
  valor_saida_subst              numeric(15,2) DEFAULT 0,
  valor_entrada_subst            numeric(15,2) DEFAULT 0,
  estorno_credito                numeric(15,2) DEFAULT 0,
  estorno_debito                 numeric(15,2) DEFAULT 0,
  saldo_credor_periodo_anterior  numeric(15,2) DEFAULT 0,
  deducao                        numeric(15,2) DEFAULT 0,
  imposto_recolher               numeric(15,2) DEFAULT 0,
  saldo_credor_transportar       numeric(15,2) DEFAULT 0,
  saldo_devedor                  numeric(15,2) DEFAULT 0,
  total_debito                   numeric(15,2) DEFAULT 0,
  total_credito                  numeric(15,2) DEFAULT 0,
  -- payment of the own ICMS
  id_tabela_obrigacao_icms       integer,
  codigo_receita_efd             varchar(20),
  data_vencimento_recolher       date,
  -- parameters of the EFD file and of the automatic adjustments
  codigo_conta_contabil          integer,
  gera_bloco_1400                numeric(1) DEFAULT 0,
  gera_bloco_k                   numeric(1) DEFAULT 0,
  bloco_k_completo               numeric(1) DEFAULT 0,
  tipo_doc_bloco_k               numeric(1) DEFAULT 0,
  utiliza_data_averbacao_1100    numeric(1) DEFAULT 0,
  considera_nota_cancelada_1100  numeric(1) DEFAULT 0,
  gera_registro_c197             numeric(1) DEFAULT 1,
  saida_credito_registro_e110    numeric(1) DEFAULT 1,
  saida_registro_e111            numeric(1) DEFAULT 0,
  devolucao_saida_debito_e110    numeric(1) DEFAULT 1,
  devolucao_saida_credito_e110   numeric(1) DEFAULT 1,
  devolucao_saida_e111           numeric(1) DEFAULT 1,
  id_historico_icms              integer,
  -- generation stamps and the last produced file of each kind
  usuario_geracao_efd            varchar(128),
  data_geracao_efd               timestamp(0) without time zone,
  usuario_geracao_sintegra       varchar(128),
  data_geracao_sintegra          timestamp(0) without time zone,
  usuario_geracao_gia            varchar(128),
  data_geracao_gia               timestamp(0) without time zone,
  usuario_geracao_dma            varchar(128),
  data_geracao_dma               timestamp(0) without time zone,
  usuario_geracao_dime           varchar(128),
  data_geracao_dime              timestamp(0) without time zone,
  usuario_geracao_pgvat          varchar(128),
  data_geracao_pgvat             timestamp(0) without time zone,
  usuario_geracao_dief           varchar(128),
  data_geracao_dief              timestamp(0) without time zone,
  arquivo_efd_fiscal             bytea,
  arquivo_sintegra               bytea,
  arquivo_gia                    bytea,
  arquivo_pgvat                  bytea,
  arquivo_dief                   bytea,
  -- DIEF declaration settings
  tipo_declaracao_dief           varchar(2),
  tipo_tributacao_imposto_dief   varchar(2),
  tipo_contribuinte_dief         varchar(2),
  forma_tributacao_imposto_dief  varchar(2),
  troca_municipio_dief           varchar(2),
  nome_contador_dief             varchar(100),
  cpf_contador_dief              varchar(14),
  crc_contador_dief              varchar(20),
  email_contador_dief            varchar(100),
  telefone_contador_dief         varchar(20),
  uf_contador_dief               char(2),
  CHECK (data_final >= data_inicial)
);
CREATE INDEX apuracao_icms_empresa ON korva_fis.apuracao_icms (codigo_empresa, data_inicial);
ALTER SEQUENCE korva_fis.sq_apuracao_icms OWNED BY korva_fis.apuracao_icms.id_apuracao_icms;

CREATE TABLE korva_fis.relacionamento_apuracao_icms (
  id_relacionamento_apuracao integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_relaciona_apuracao_icms'),
  id_apuracao_icms_parcial   integer NOT NULL UNIQUE
                             REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
  id_apuracao_icms_principal integer NOT NULL REFERENCES korva_fis.apuracao_icms,
  CHECK (id_apuracao_icms_parcial <> id_apuracao_icms_principal)
);
CREATE INDEX relacionamento_apuracao_principal
  ON korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_principal);

-- The IPI ledger of a period, keyed by the period's id.
CREATE TABLE korva_fis.apuracao_ipi (
  id_apuracao_ipi               integer PRIMARY KEY REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
  codigo_empresa                integer NOT NULL,
  ano                           integer,
  mes                           integer,
  data_inicial                  date,
  data_final                    date,
  tipo_escrituracao             numeric(1),
  atividade_preponderante       numeric(1),
  nome_contador                 varchar(100),
  cpf_contador                  varchar(14),
  crc_contador                  varchar(20),
  id_entidade_escritorio        integer,
  usuario_apuracao              varchar(128),
  data_apuracao                 timestamp(0) without time zone,
  usuario_fechamento            varchar(128),
  data_fechamento               timestamp(0) without time zone,
  valor_saida                   numeric(15,2) DEFAULT 0,
  valor_entrada                 numeric(15,2) DEFAULT 0,
  estorno_credito               numeric(15,2) DEFAULT 0,
  estorno_debito                numeric(15,2) DEFAULT 0,
  saldo_credor_periodo_anterior numeric(15,2) DEFAULT 0,
  deducao                       numeric(15,2) DEFAULT 0,
  imposto_recolher              numeric(15,2) DEFAULT 0,
  saldo_credor_transportar      numeric(15,2) DEFAULT 0,
  saldo_devedor                 numeric(15,2) DEFAULT 0,
  total_debito                  numeric(15,2) DEFAULT 0,
  total_credito                 numeric(15,2) DEFAULT 0
);
CREATE INDEX apuracao_ipi_empresa ON korva_fis.apuracao_ipi (codigo_empresa, data_inicial);

-- Adjustment entries of the ICMS ledger. origem 'M' typed by the user, 'A' written by
-- gerar_apuracao_icms, 'F' FEEF, 'U' FUNDERSUL, 'I' FUNDEINFRA; automatico 1 written by a routine;
-- id_apuracao_icms_item_parcial: the partial apuração's entry this one was carried from; tipo_ajuste
-- the kind of an automatic entry ('CP' presumed credit, 'DA' rate difference ...).
CREATE TABLE korva_fis.apuracao_icms_item (
  id_apuracao_icms_item         integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_apuracao_icms_item'),
  id_apuracao_icms              integer NOT NULL REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
  id_historico_icms             integer,
  codigo_ajuste                 varchar(10),
  observacao                    varchar(4000),
  valor                         numeric(15,2) DEFAULT 0,
  origem                        char(1) DEFAULT 'M',
  automatico                    numeric(1) DEFAULT 0,
  tipo_ajuste                   varchar(2),
  id_apuracao_icms_item_parcial integer,
  data_vencimento               date
);
CREATE INDEX apuracao_icms_item_apuracao ON korva_fis.apuracao_icms_item (id_apuracao_icms);
CREATE INDEX apuracao_icms_item_parcial ON korva_fis.apuracao_icms_item (id_apuracao_icms_item_parcial);
ALTER SEQUENCE korva_fis.sq_apuracao_icms_item OWNED BY korva_fis.apuracao_icms_item.id_apuracao_icms_item;

CREATE TABLE korva_fis.apuracao_ipi_item (
  id_apuracao_ipi_item integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_apuracao_ipi_item'),
  id_apuracao_ipi      integer NOT NULL REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
  id_historico_ipi     integer,
  codigo_ajuste        varchar(10),
  observacao           varchar(4000),
  valor                numeric(15,2) DEFAULT 0
);
CREATE INDEX apuracao_ipi_item_apuracao ON korva_fis.apuracao_ipi_item (id_apuracao_ipi);
ALTER SEQUENCE korva_fis.sq_apuracao_ipi_item OWNED BY korva_fis.apuracao_ipi_item.id_apuracao_ipi_item;

-- ICMS-ST ledger: one row per period and state.
CREATE TABLE korva_fis.apuracao_icms_st (
  id_apuracao_icms_st           integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_apuracao_icms_st'),
  id_apuracao_icms              integer NOT NULL REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
  uf                            char(2) NOT NULL,
  valor_saida                   numeric(15,2) DEFAULT 0,
  valor_entrada                 numeric(15,2) DEFAULT 0,
  saldo_credor_periodo_anterior numeric(15,2) DEFAULT 0,
  valor_devolucao_icms_st       numeric(15,2) DEFAULT 0,
  total_debito                  numeric(15,2) DEFAULT 0,
  outro_debito                  numeric(15,2) DEFAULT 0,
  total_credito                 numeric(15,2) DEFAULT 0,
  outro_credito                 numeric(15,2) DEFAULT 0,
  estorno_credito               numeric(15,2) DEFAULT 0,
  estorno_debito                numeric(15,2) DEFAULT 0,
  saldo_devedor                 numeric(15,2) DEFAULT 0,
  imposto_recolher              numeric(15,2) DEFAULT 0,
  saldo_credor_transportar      numeric(15,2) DEFAULT 0,
  deducao                       numeric(15,2) DEFAULT 0,
  codigo_receita_efd            varchar(20),
  data_vencimento_recolher      date,
  id_tabela_obrigacao_icms      integer,
  UNIQUE (id_apuracao_icms, uf)
);
ALTER SEQUENCE korva_fis.sq_apuracao_icms_st OWNED BY korva_fis.apuracao_icms_st.id_apuracao_icms_st;

CREATE TABLE korva_fis.apuracao_icms_st_item (
  id_apuracao_icms_st_item integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_apuracao_icms_st_item'),
  id_apuracao_icms_st      integer NOT NULL REFERENCES korva_fis.apuracao_icms_st ON DELETE CASCADE,
  id_apuracao_icms         integer,
  id_historico_icms        integer,
  codigo_ajuste            varchar(10),
  observacao               varchar(4000),
  valor                    numeric(15,2) DEFAULT 0
);
CREATE INDEX apuracao_icms_st_item_st ON korva_fis.apuracao_icms_st_item (id_apuracao_icms_st);
ALTER SEQUENCE korva_fis.sq_apuracao_icms_st_item
  OWNED BY korva_fis.apuracao_icms_st_item.id_apuracao_icms_st_item;

-- DIFAL and FCP ledgers: one row per period, state and origem ('D' DIFAL, 'F' FCP).
CREATE TABLE korva_fis.apuracao_difal (
  id_apuracao_difal             integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_apuracao_difal'),
  id_apuracao_icms              integer NOT NULL REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
  uf                            char(2) NOT NULL,
  origem                        char(1) NOT NULL CHECK (origem IN ('D', 'F')),
  valor_saida_difal             numeric(15,2) DEFAULT 0,
  valor_saida_fcp               numeric(15,2) DEFAULT 0,
  valor_entrada_difal           numeric(15,2) DEFAULT 0,
  valor_entrada_fcp             numeric(15,2) DEFAULT 0,
  saldo_credor_periodo_anterior numeric(15,2) DEFAULT 0,
  valor_devolucao_difal         numeric(15,2) DEFAULT 0,
  total_debito                  numeric(15,2) DEFAULT 0,
  outro_debito                  numeric(15,2) DEFAULT 0,
  total_credito                 numeric(15,2) DEFAULT 0,
  outro_credito                 numeric(15,2) DEFAULT 0,
  estorno_credito               numeric(15,2) DEFAULT 0,
  estorno_debito                numeric(15,2) DEFAULT 0,
  saldo_devedor                 numeric(15,2) DEFAULT 0,
  imposto_recolher              numeric(15,2) DEFAULT 0,
  saldo_credor_transportar      numeric(15,2) DEFAULT 0,
  deducao                       numeric(15,2) DEFAULT 0,
  codigo_receita_efd            varchar(20),
  data_vencimento_recolher      date,
  id_tabela_obrigacao_icms      integer,
  UNIQUE (id_apuracao_icms, uf, origem)
);
ALTER SEQUENCE korva_fis.sq_apuracao_difal OWNED BY korva_fis.apuracao_difal.id_apuracao_difal;

CREATE TABLE korva_fis.apuracao_difal_item (
  id_apuracao_difal_item integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_apuracao_difal_item'),
  id_apuracao_difal      integer NOT NULL REFERENCES korva_fis.apuracao_difal ON DELETE CASCADE,
  id_historico_icms      integer,
  codigo_ajuste          varchar(10),
  observacao             varchar(4000),
  valor                  numeric(15,2) DEFAULT 0
);
CREATE INDEX apuracao_difal_item_difal ON korva_fis.apuracao_difal_item (id_apuracao_difal);
ALTER SEQUENCE korva_fis.sq_apuracao_difal_item
  OWNED BY korva_fis.apuracao_difal_item.id_apuracao_difal_item;

-- Invoice totals of an apuração by CFOP ('E' entries by entry date, 'S' outputs by issue date), the
-- debits and credits of the "Registro de Apuração do ICMS"; rewritten by each gerar_apuracao_icms.
CREATE TABLE korva_fis.apuracao_icms_cfop (
  id_apuracao_icms   integer NOT NULL REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
  tipo_nota          char(1) NOT NULL CHECK (tipo_nota IN ('E', 'S')),
  cfop               integer NOT NULL,
  valor_contabil     numeric(15,2) NOT NULL DEFAULT 0,
  base_calculo_icms  numeric(15,2) NOT NULL DEFAULT 0,
  valor_icms         numeric(15,2) NOT NULL DEFAULT 0,
  valor_icms_isentas numeric(15,2) NOT NULL DEFAULT 0,
  valor_icms_outras  numeric(15,2) NOT NULL DEFAULT 0,
  valor_icms_st      numeric(15,2) NOT NULL DEFAULT 0,
  vlr_ipi_item       numeric(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id_apuracao_icms, tipo_nota, cfop)
);

-- One row per call of the apuração routines, in call order.
CREATE TABLE korva_fis.log_chamada_apuracao (
  seq        bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  rotina     varchar(100) NOT NULL,
  argumentos varchar(4000),
  momento    timestamp(3) without time zone NOT NULL DEFAULT clock_timestamp()
);
