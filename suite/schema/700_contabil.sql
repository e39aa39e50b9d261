-- The accounting books the accounting module and its files read: the chart of accounts and its
-- referential plan, branches, the exercise configuration, entries and their items, the daily account
-- balances, the accounting period (apuração contábil) with its parameters, consolidation, LALUR/LACS
-- and L210 rows.
--
-- Keys chosen here:
--   korva_fis.conta_contabil                (codigo_empresa, classificacao) stays the key;
--                                           codigo_conta_contabil (500) is the account's code and also
--                                           its reduced code; sequencial_pai the parent's
--                                           codigo_conta_contabil; grupo_contas the nature (1 assets,
--                                           2 liabilities, 3 equity, 4 results); ano_fim the last year
--                                           the account is used (null: still in use)
--   korva_fis.filial                        id_filial (korva_fis.sq_filial) unique, starting at 2: the
--                                           database functions call the head office 1, both as
--                                           id_filial + 1 and as id_filial itself, so no branch
--                                           carries 1; codigo_empresa the head company,
--                                           codigo_empresa_filial the branch's own company row
--   korva_fis.historico                     id_historico; envia_num_lanc_ecd 1 = the entry's number is
--                                           written with the history in the ECD journal
--   korva_fis.lancamento_contabil           id_lancamento_contabil (korva_fis.sq_lancamento_contabil);
--                                           id_filial null = the head office's own books; origem 9 =
--                                           a closing entry of the exercise
--   korva_fis.item_lancamento_contabil      id_item_lancamento; tipo 'D' debit, 'C' credit
--   korva_fis.saldo_conta                   (codigo_conta_contabil, id_filial, data): the day's debits
--                                           and credits of an account in one book (id_filial 0 = the
--                                           head office), built from the items by
--                                           pkg_conta_contabil.monta_saldo_conta
--   korva_fis.plano_contas_referencial      id_plano_contas_referencial; codigo the referential code;
--                                           tipo 'A' analytic, 'S' synthetic
--   korva_fis.conta_contabil_referencial    id_conta_contabil_referencial; the account mapped to a
--                                           referential account from ano_inicio to ano_fim (null: open)
--   korva_fis.apuracao_contabil             id_apuracao_contabil (korva_fis.sq_apuracao_contabil); the
--                                           period is closed while data_fechamento is set
--   korva_fis.lancamento_extemporaneo       id_lancamento_contabil: an entry listed at most once
--   korva_fis.encerramento_exercicio        id_encerramento_exercicio; data_base the closing date
--   korva.empresas_permitidas               view (700 of the packages): the companies the session's
--                                           user may see
--
-- Every row of a period's child tables goes with its period (on delete cascade). Flags are numeric(1),
-- 1 ticked and 0 not; the ECF's yes/no indicators are 'S' / 'N' as the file writes them.

-- ---- Extended tables -------------------------------------------------------------------------------

ALTER TABLE korva_fis.conta_contabil
  ADD COLUMN IF NOT EXISTS sequencial_pai              integer,
  ADD COLUMN IF NOT EXISTS grupo_contas                numeric(2),
  ADD COLUMN IF NOT EXISTS ativa                       numeric(1) NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS origem_analitica            numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data_criacao                date,
  ADD COLUMN IF NOT EXISTS tipo_classificacao          char(1),
  ADD COLUMN IF NOT EXISTS balanco_patrimonial         numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS id_plano_contas_referencial integer,
  ADD COLUMN IF NOT EXISTS ano_fim                     integer;
CREATE INDEX IF NOT EXISTS conta_contabil_pai ON korva_fis.conta_contabil (sequencial_pai);
CREATE INDEX IF NOT EXISTS conta_contabil_classificacao
  ON korva_fis.conta_contabil (codigo_empresa, classificacao varchar_pattern_ops);

CREATE SEQUENCE korva_fis.sq_filial START 2 MINVALUE 2;
ALTER TABLE korva_fis.filial
  ADD COLUMN IF NOT EXISTS id_filial     integer DEFAULT nextval('korva_fis.sq_filial'),
  ADD COLUMN IF NOT EXISTS codigo_filial varchar(10),
  ADD COLUMN IF NOT EXISTS ativo         numeric(1) NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS coligada      numeric(1) NOT NULL DEFAULT 0;
ALTER TABLE korva_fis.filial ADD CONSTRAINT filial_id_minimo CHECK (id_filial >= 2);
CREATE UNIQUE INDEX filial_id ON korva_fis.filial (id_filial);

ALTER TABLE korva_fis.empresa
  ADD COLUMN IF NOT EXISTS nire                     varchar(11),
  ADD COLUMN IF NOT EXISTS data_nire                date,
  ADD COLUMN IF NOT EXISTS natureza_estabelecimento varchar(4),
  ADD COLUMN IF NOT EXISTS cnae                     varchar(9),
  ADD COLUMN IF NOT EXISTS e_mail                   varchar(100),
  ADD COLUMN IF NOT EXISTS codigo_plano_referencial varchar(2),
  ADD COLUMN IF NOT EXISTS empresa_grande_porte     numeric(1) DEFAULT 0;

ALTER TABLE korva_fis.configuracao_exercicio
  ADD COLUMN IF NOT EXISTS contador_email      varchar(100),
  ADD COLUMN IF NOT EXISTS contador_fone       varchar(20),
  ADD COLUMN IF NOT EXISTS contador_crc_uf     char(2),
  ADD COLUMN IF NOT EXISTS contador_crc_data   date,
  ADD COLUMN IF NOT EXISTS contador_cod_qualif varchar(3) DEFAULT '900',
  ADD COLUMN IF NOT EXISTS codigo_conta_resultado integer;

ALTER TABLE korva_ger.objeto_custo
  ADD COLUMN IF NOT EXISTS codigo_objeto_custo varchar(20),
  ADD COLUMN IF NOT EXISTS data_criacao        date;

-- Countries under the suite's name.
CREATE OR REPLACE VIEW korva.pais AS
  SELECT codigo_pais, nome, codigo_bacen, codigo_siscomex FROM korva_fis.pais;

-- ---- Referential plan ------------------------------------------------------------------------------

CREATE TABLE korva_fis.plano_contas_referencial (
  id_plano_contas_referencial integer PRIMARY KEY,
  codigo_plano_referencial    varchar(2) NOT NULL DEFAULT '1',
  codigo                      varchar(60) NOT NULL,
  descricao                   varchar(400) NOT NULL,
  tipo                        char(1) NOT NULL CHECK (tipo IN ('A', 'S')),
  nivel                       integer,
  codigo_pai                  varchar(60),
  grupo_contas                numeric(2),
  data_inicio_validade        date NOT NULL,
  data_fim_validade           date
);
CREATE INDEX plano_contas_referencial_codigo ON korva_fis.plano_contas_referencial (codigo);

CREATE SEQUENCE korva_fis.sq_conta_contabil_referencial;
CREATE TABLE korva_fis.conta_contabil_referencial (
  id_conta_contabil_referencial integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_conta_contabil_referencial'),
  codigo_conta_contabil         integer NOT NULL REFERENCES korva_fis.conta_contabil (codigo_conta_contabil),
  id_plano_contas_referencial   integer NOT NULL REFERENCES korva_fis.plano_contas_referencial,
  ano_inicio                    integer NOT NULL DEFAULT 1900,
  ano_fim                       integer
);
CREATE INDEX conta_contabil_referencial_conta ON korva_fis.conta_contabil_referencial (codigo_conta_contabil);

-- ---- Histories, entries, items and balances --------------------------------------------------------

CREATE TABLE korva_fis.historico (
  id_historico       integer PRIMARY KEY,
  codigo_empresa     integer,
  descricao          varchar(200) NOT NULL,
  envia_num_lanc_ecd numeric(1) NOT NULL DEFAULT 0
);

CREATE SEQUENCE korva_fis.sq_lancamento_contabil;
CREATE TABLE korva_fis.lancamento_contabil (
  id_lancamento_contabil integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_lancamento_contabil'),
  codigo_empresa         integer NOT NULL REFERENCES korva_fis.empresa,
  id_filial              integer REFERENCES korva_fis.filial (id_filial),
  numero_lancamento      integer NOT NULL,
  data_lancamento        date NOT NULL,
  origem                 numeric(2) NOT NULL DEFAULT 1,
  id_historico           integer REFERENCES korva_fis.historico,
  complemento            varchar(400),
  tipo_lancamento        char(1) NOT NULL DEFAULT 'N'
);
CREATE INDEX lancamento_contabil_empresa_data ON korva_fis.lancamento_contabil (codigo_empresa, data_lancamento);

CREATE SEQUENCE korva_fis.sq_item_lancamento_contabil;
CREATE TABLE korva_fis.item_lancamento_contabil (
  id_item_lancamento     integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_item_lancamento_contabil'),
  id_lancamento_contabil integer NOT NULL REFERENCES korva_fis.lancamento_contabil ON DELETE CASCADE,
  sequencia              integer NOT NULL,
  codigo_conta_contabil  integer NOT NULL REFERENCES korva_fis.conta_contabil (codigo_conta_contabil),
  tipo                   char(1) NOT NULL CHECK (tipo IN ('D', 'C')),
  valor                  numeric(17,2) NOT NULL CHECK (valor > 0),
  id_objeto_custo        integer REFERENCES korva_ger.objeto_custo,
  historico              varchar(400)
);
CREATE INDEX item_lancamento_lancamento ON korva_fis.item_lancamento_contabil (id_lancamento_contabil);
CREATE INDEX item_lancamento_conta ON korva_fis.item_lancamento_contabil (codigo_conta_contabil);

CREATE SEQUENCE korva_fis.sq_saldo_conta;
CREATE TABLE korva_fis.saldo_conta (
  id_saldo_conta        integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_saldo_conta'),
  codigo_empresa        integer NOT NULL,
  codigo_conta_contabil integer NOT NULL,
  id_filial             integer,
  data                  date NOT NULL,
  total_debito          numeric(17,2) NOT NULL DEFAULT 0,
  total_credito         numeric(17,2) NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX saldo_conta_chave ON korva_fis.saldo_conta (codigo_conta_contabil, coalesce(id_filial, 0), data);
CREATE INDEX saldo_conta_empresa_data ON korva_fis.saldo_conta (codigo_empresa, data);

-- Entries with their items and accounts, one row per item.
CREATE OR REPLACE VIEW korva_fis.v_lancamento_contabil AS
  SELECT l.id_lancamento_contabil, i.id_item_lancamento, l.codigo_empresa, l.id_filial, l.numero_lancamento,
         l.data_lancamento, l.origem, l.id_historico, l.complemento, l.tipo_lancamento,
         i.sequencia, i.codigo_conta_contabil, c.classificacao, c.descricao AS descricao_conta, c.ativa,
         c.grupo_contas, c.ano_fim, i.tipo, i.valor AS valor_item, i.id_objeto_custo,
         coalesce(i.historico, h.descricao) AS historico
    FROM korva_fis.lancamento_contabil l
    JOIN korva_fis.item_lancamento_contabil i ON i.id_lancamento_contabil = l.id_lancamento_contabil
    JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = i.codigo_conta_contabil
    LEFT JOIN korva_fis.historico h ON h.id_historico = l.id_historico;

-- ---- Year-end closing ------------------------------------------------------------------------------

CREATE SEQUENCE korva_fis.sq_encerramento_exercicio;
CREATE TABLE korva_fis.encerramento_exercicio (
  id_encerramento_exercicio integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_encerramento_exercicio'),
  id_configuracao_exercicio integer NOT NULL REFERENCES korva_fis.configuracao_exercicio,
  data_base                 date NOT NULL,
  data_cancelamento         date,
  usuario                   varchar(128)
);

-- ---- The accounting period -------------------------------------------------------------------------

-- Signatory qualifications (the published table of the ECD and ECF).
CREATE TABLE korva_fis.ecf_cod_qualificacao (
  id_ecf_cod_qualificacao integer PRIMARY KEY,
  codigo                  varchar(3) NOT NULL UNIQUE,
  descricao               varchar(100) NOT NULL
);
INSERT INTO korva_fis.ecf_cod_qualificacao (id_ecf_cod_qualificacao, codigo, descricao) VALUES
  (1, '203', 'Diretor'), (2, '204', 'Conselheiro de Administração'), (3, '205', 'Administrador'),
  (4, '206', 'Administrador do Grupo'), (5, '207', 'Administrador de Sociedade Filiada'),
  (6, '220', 'Administrador Judicial - Pessoa Física'), (7, '222', 'Administrador Judicial - Pessoa Jurídica - Profissional Responsável'),
  (8, '223', 'Administrador Judicial/Gestor'), (9, '226', 'Gestor Judicial'), (10, '309', 'Procurador'),
  (11, '312', 'Inventariante'), (12, '313', 'Liquidante'), (13, '315', 'Interventor'),
  (14, '401', 'Titular - Pessoa Física - EIRELI'), (15, '801', 'Empresário'), (16, '900', 'Contador'),
  (17, '999', 'Outros');
CREATE OR REPLACE VIEW korva_fis.v_ecf_cod_qualificacao AS
  SELECT id_ecf_cod_qualificacao, codigo, descricao, codigo || ' - ' || descricao AS codigo_descricao
    FROM korva_fis.ecf_cod_qualificacao;

CREATE SEQUENCE korva_fis.sq_apuracao_contabil;
CREATE TABLE korva_fis.apuracao_contabil (
  id_apuracao_contabil           integer PRIMARY KEY,
  codigo_empresa                 integer NOT NULL REFERENCES korva_fis.empresa,
  data_inicial                   date NOT NULL,
  data_final                     date NOT NULL,
  escrituracao_consolidada       numeric(1) NOT NULL DEFAULT 0,
  -- ECD
  ecd_forma_escrituracao         char(1) DEFAULT 'G',
  ecd_finalidade_escrituracao    numeric(1) DEFAULT 0,
  ecd_hash_escritu_substituida   varchar(40),
  ecd_data_sit_esp               date,
  ecd_arquivo_rtf                bytea,
  ecd_nome_arquivo_rtf           varchar(200),
  ecd_arquivo_gerado             bytea,
  codigo_motivo_substituicao     varchar(3),
  indicador_mudanca_plano_contas numeric(1) DEFAULT 0,
  codigo_plano_referencial       varchar(2),
  ultima_data_geracao_ecd        date,
  usuario_ecd                    varchar(128),
  -- ECF, block 0
  ecf_sit_especial               numeric(1) DEFAULT 0,
  ecf_ind_sit_ini_per            numeric(1) DEFAULT 0,
  ecf_pat_reman_cis              numeric(8,4),
  ecf_retificadora               char(1) DEFAULT 'N',
  ecf_num_rec                    varchar(41),
  ecf_ecd_tipo                   numeric(1) DEFAULT 0,
  ecf_ecd_cod_scp                varchar(14),
  ecf_opt_refis                  char(1) DEFAULT 'N',
  ecf_forma_tributacao           numeric(1) DEFAULT 1,
  ecf_forma_apuracao             char(1) DEFAULT 'A',
  ecf_cod_qualif_pj              varchar(2) DEFAULT '01',
  ecf_forma_trib_per             char(1) DEFAULT 'R',
  ecf_mes_bal_red                char(1) DEFAULT 'B',
  ecf_tip_esc_pre                char(1),
  ecf_ind_rec_receita            numeric(1),
  ecf_ind_aval_estoq             numeric(1),
  ecf_ind_aliq_csll              numeric(1) DEFAULT 1,
  ecf_ind_qte_scp                numeric(3) DEFAULT 0,
  ecf_ind_adm_fun_clu            char(1) DEFAULT 'N',
  ecf_ind_part_cons              char(1) DEFAULT 'N',
  ecf_ind_op_ext                 char(1) DEFAULT 'N',
  ecf_ind_op_vinc                char(1) DEFAULT 'N',
  ecf_ind_pj_enquad              char(1) DEFAULT 'N',
  ecf_ind_part_ext               char(1) DEFAULT 'N',
  ecf_ind_ativ_rural             char(1) DEFAULT 'N',
  ecf_ind_luc_exp                char(1) DEFAULT 'N',
  ecf_ind_red_isen               char(1) DEFAULT 'N',
  ecf_ind_fin                    char(1) DEFAULT 'N',
  ecf_ind_part_colig             char(1) DEFAULT 'N',
  ecf_ind_rec_ext                char(1) DEFAULT 'N',
  ecf_ind_ativ_ext               char(1) DEFAULT 'N',
  ecf_ind_pgto_ext               char(1) DEFAULT 'N',
  ecf_ind_ecom_ti                char(1) DEFAULT 'N',
  ecf_ind_roy_rec                char(1) DEFAULT 'N',
  ecf_ind_roy_pag                char(1) DEFAULT 'N',
  ecf_ind_rend_serv              char(1) DEFAULT 'N',
  ecf_ind_pgto_rem               char(1) DEFAULT 'N',
  ecf_ind_inov_tec               char(1) DEFAULT 'N',
  ecf_ind_cap_inf                char(1) DEFAULT 'N',
  ecf_ind_pj_hab                 char(1) DEFAULT 'N',
  ecf_ind_polo_am                char(1) DEFAULT 'N',
  ecf_ind_zon_exp                char(1) DEFAULT 'N',
  ecf_ind_area_com               char(1) DEFAULT 'N',
  ind_repes                      char(1) DEFAULT 'N',
  ind_recap                      char(1) DEFAULT 'N',
  ind_padis                      char(1) DEFAULT 'N',
  ind_reidi                      char(1) DEFAULT 'N',
  ind_recine                     char(1) DEFAULT 'N',
  ind_retid                      char(1) DEFAULT 'N',
  ind_outros                     char(1) DEFAULT 'N',
  justiticativa_k915_k935        varchar(4000),
  ecf_arquivo_gerado             bytea,
  ultima_data_geracao_ecf        date,
  usuario_ecf                    varchar(128),
  -- Signatories: the accountant, the attorney, the person responsible for the term of verification
  ecf_contador_nome              varchar(100),
  ecf_contador_cnpj_cpf          varchar(14),
  ecf_contador_cod_qualif        varchar(3),
  ecf_contador_crc               varchar(20),
  ecf_contador_email             varchar(100),
  ecf_contador_fone              varchar(20),
  ecf_contador_crc_uf            char(2),
  ecf_contador_crc_data          date,
  ecf_contador_resp_legal        char(1) DEFAULT 'N',
  id_ecf_cod_qualificacao        integer REFERENCES korva_fis.ecf_cod_qualificacao,
  ecf_procurador_nome            varchar(100),
  ecf_procurador_cnpj_cpf        varchar(14),
  ecf_procurador_cod_qualif      varchar(3),
  ecf_procurador_crc             varchar(20),
  ecf_procurador_email           varchar(100),
  ecf_procurador_fone            varchar(20),
  ecf_procurador_crc_uf          char(2),
  ecf_procurador_crc_data        date,
  ecf_procurador_resp_legal      char(1) DEFAULT 'N',
  id_ecf_proc_cod_qualificacao   integer REFERENCES korva_fis.ecf_cod_qualificacao,
  ecd_resp_termo_nome            varchar(100),
  ecd_resp_termo_cnpj_cpf        varchar(14),
  ecd_resp_termo_cod_qualif      varchar(3),
  ecd_resp_termo_crc             varchar(20),
  ecd_resp_termo_email           varchar(100),
  ecd_resp_termo_fone            varchar(20),
  ecd_resp_termo_crc_uf          char(2),
  ecd_resp_termo_crc_data        date,
  id_ecd_resp_termo_cod_qualif   integer REFERENCES korva_fis.ecf_cod_qualificacao,
  -- Closing stamps
  data_fechamento                timestamp(0) without time zone,
  usuario_fechamento             varchar(128),
  CHECK (data_final >= data_inicial)
);
CREATE INDEX apuracao_contabil_empresa ON korva_fis.apuracao_contabil (codigo_empresa, data_inicial);

CREATE TABLE korva_fis.lancamento_extemporaneo (
  id_lancamento_contabil integer PRIMARY KEY REFERENCES korva_fis.lancamento_contabil,
  id_apuracao_contabil   integer NOT NULL REFERENCES korva_fis.apuracao_contabil ON DELETE CASCADE,
  motivo                 varchar(400)
);

-- ---- Consolidation ---------------------------------------------------------------------------------

CREATE TABLE korva_fis.ecd_empresa_consolidada (
  id_apuracao_contabil    integer NOT NULL REFERENCES korva_fis.apuracao_contabil ON DELETE CASCADE,
  codigo_empresa          integer NOT NULL REFERENCES korva_fis.empresa,
  data_inicial            date,
  data_final              date,
  participacao            numeric(9,4),
  percentual_consolidacao numeric(9,4),
  PRIMARY KEY (id_apuracao_contabil, codigo_empresa)
);

CREATE TABLE korva_fis.ecd_conta_consolidada (
  id_apuracao_contabil  integer NOT NULL REFERENCES korva_fis.apuracao_contabil ON DELETE CASCADE,
  codigo_conta_contabil integer NOT NULL,
  codigo_empresa        integer NOT NULL,
  conta_consolidada     integer NOT NULL,
  PRIMARY KEY (id_apuracao_contabil, codigo_empresa, conta_consolidada)
);

CREATE TABLE korva_fis.ecd_valor_eliminado (
  id_apuracao_contabil  integer NOT NULL REFERENCES korva_fis.apuracao_contabil ON DELETE CASCADE,
  codigo_conta_contabil integer NOT NULL,
  empresa_participante  integer NOT NULL,
  contra_partida        integer NOT NULL,
  valor                 numeric(17,2) NOT NULL,
  tipo                  char(1) NOT NULL CHECK (tipo IN ('D', 'C'))
);
CREATE INDEX ecd_valor_eliminado_apuracao ON korva_fis.ecd_valor_eliminado (id_apuracao_contabil);

-- ---- LALUR and LACS --------------------------------------------------------------------------------

CREATE TABLE korva_fis.apuracao_lalur_tabela_rfb (
  id_apuracao_lalur_tabela_rfb integer PRIMARY KEY,
  codigo_tabela_rfb            varchar(20) NOT NULL,
  descricao                    varchar(400)
);

CREATE TABLE korva_fis.apuracao_lalur_contas_parteb (
  id_lalur_contas_parteb       integer PRIMARY KEY,
  id_apuracao_contabil         integer NOT NULL REFERENCES korva_fis.apuracao_contabil ON DELETE CASCADE,
  id_apuracao_lalur_tabela_rfb integer REFERENCES korva_fis.apuracao_lalur_tabela_rfb,
  codigo_conta                 varchar(60) NOT NULL,
  descricao                    varchar(400),
  data_criacao                 date,
  data_limite                  date,
  tipo_tributo                 char(1),
  saldo_inicial                numeric(17,2) DEFAULT 0,
  tipo                         char(1),
  cnpj                         varchar(14)
);

CREATE TABLE korva_fis.tipo_lancamento_lalur (
  id_tipo_lancamento_lalur integer PRIMARY KEY,
  codigo_lancamento        varchar(20) NOT NULL,
  descricao_lancamento     varchar(400),
  tipo_lancamento          varchar(2)
);
CREATE TABLE korva_fis.tipo_lancamento_lacs (LIKE korva_fis.tipo_lancamento_lalur);
ALTER TABLE korva_fis.tipo_lancamento_lacs RENAME COLUMN id_tipo_lancamento_lalur TO id_tipo_lancamento_lacs;
ALTER TABLE korva_fis.tipo_lancamento_lacs ADD PRIMARY KEY (id_tipo_lancamento_lacs);

CREATE TABLE korva_fis.apuracao_lalur (
  id_apuracao_lalur        integer PRIMARY KEY,
  id_apuracao_contabil     integer NOT NULL REFERENCES korva_fis.apuracao_contabil ON DELETE CASCADE,
  id_tipo_lancamento_lalur integer NOT NULL REFERENCES korva_fis.tipo_lancamento_lalur,
  data_inicial             date NOT NULL,
  data_final               date NOT NULL,
  valor                    numeric(17,2),
  historico                varchar(400)
);
CREATE TABLE korva_fis.apuracao_lalur_contas (
  id_apuracao_lalur_contas integer PRIMARY KEY,
  id_apuracao_lalur        integer NOT NULL REFERENCES korva_fis.apuracao_lalur ON DELETE CASCADE,
  codigo_conta_contabil    integer,
  valor                    numeric(17,2),
  tipo                     char(1)
);
CREATE TABLE korva_fis.apuracao_lalur_lancamentos (
  id_apuracao_lalur_contas integer NOT NULL REFERENCES korva_fis.apuracao_lalur_contas ON DELETE CASCADE,
  numero_lancamento        integer NOT NULL
);
CREATE TABLE korva_fis.apuracao_lalur_lanc_parteb (
  id_apuracao_lalur_lanc_parteb integer PRIMARY KEY,
  id_apuracao_lalur             integer NOT NULL REFERENCES korva_fis.apuracao_lalur ON DELETE CASCADE,
  id_apuracao_lalur_c_parteb    integer NOT NULL REFERENCES korva_fis.apuracao_lalur_contas_parteb ON DELETE CASCADE,
  valor                         numeric(17,2),
  tipo                          char(1)
);

CREATE TABLE korva_fis.apuracao_lacs (
  id_apuracao_lacs        integer PRIMARY KEY,
  id_apuracao_contabil    integer NOT NULL REFERENCES korva_fis.apuracao_contabil ON DELETE CASCADE,
  id_tipo_lancamento_lacs integer NOT NULL REFERENCES korva_fis.tipo_lancamento_lacs,
  data_inicial            date NOT NULL,
  data_final              date NOT NULL,
  valor                   numeric(17,2),
  historico               varchar(400)
);
CREATE TABLE korva_fis.apuracao_lacs_contas (
  id_apuracao_lacs_contas integer PRIMARY KEY,
  id_apuracao_lacs        integer NOT NULL REFERENCES korva_fis.apuracao_lacs ON DELETE CASCADE,
  codigo_conta_contabil   integer,
  valor                   numeric(17,2),
  tipo                    char(1)
);
CREATE TABLE korva_fis.apuracao_lacs_lancamentos (
  id_apuracao_lacs_contas integer NOT NULL REFERENCES korva_fis.apuracao_lacs_contas ON DELETE CASCADE,
  numero_lancamento       integer NOT NULL
);
CREATE TABLE korva_fis.apuracao_lacs_lanc_parteb (
  id_apuracao_lacs_lanc_parteb   integer PRIMARY KEY,
  id_apuracao_lacs               integer NOT NULL REFERENCES korva_fis.apuracao_lacs ON DELETE CASCADE,
  id_apuracao_lacs_contas_parteb integer NOT NULL REFERENCES korva_fis.apuracao_lalur_contas_parteb ON DELETE CASCADE,
  valor                          numeric(17,2),
  tipo                           char(1)
);
CREATE SEQUENCE korva_fis.sq_apuracao_lalur;

-- ---- L210 ------------------------------------------------------------------------------------------

CREATE TABLE korva_fis.tipo_lancamento_l210 (
  id_tipo_lancamento_l210 integer PRIMARY KEY,
  codigo_lancamento       varchar(20) NOT NULL,
  descricao_lancamento    varchar(400)
);
CREATE TABLE korva_fis.apuracao_l210 (
  id_apuracao_l210        integer PRIMARY KEY,
  id_apuracao_contabil    integer NOT NULL REFERENCES korva_fis.apuracao_contabil ON DELETE CASCADE,
  id_tipo_lancamento_l210 integer NOT NULL REFERENCES korva_fis.tipo_lancamento_l210,
  data_inicial            date NOT NULL,
  data_final              date NOT NULL,
  valor                   numeric(17,2)
);

-- ---- Published layout codes by period start --------------------------------------------------------

CREATE TABLE korva_fis.versao_layout_contabil (
  arquivo varchar(3) NOT NULL CHECK (arquivo IN ('ECD', 'ECF')),
  inicio  date NOT NULL,
  codigo  varchar(10) NOT NULL,
  PRIMARY KEY (arquivo, inicio)
);
INSERT INTO korva_fis.versao_layout_contabil (arquivo, inicio, codigo) VALUES
  ('ECD', '1900-01-01', '1.00'), ('ECD', '2014-01-01', '3.00'), ('ECD', '2015-01-01', '4.00'),
  ('ECD', '2016-01-01', '5.00'), ('ECD', '2017-01-01', '6.00'), ('ECD', '2018-01-01', '7.00'),
  ('ECD', '2019-01-01', '8.00'), ('ECD', '2020-01-01', '9.00'),
  ('ECF', '2014-01-01', '0001'), ('ECF', '2015-01-01', '0002'), ('ECF', '2016-01-01', '0003'),
  ('ECF', '2017-01-01', '0004'), ('ECF', '2018-01-01', '0005'), ('ECF', '2019-01-01', '0006'),
  ('ECF', '2020-01-01', '0007'), ('ECF', '2021-01-01', '0008'), ('ECF', '2022-01-01', '0009'),
  ('ECF', '2023-01-01', '0010'), ('ECF', '2024-01-01', '0011');
