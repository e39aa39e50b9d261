-- What the EFD ICMS/IPI writers read besides the apuração: postal codes and cities, the company's and
-- the entities' addresses, the exercise configuration, the substitute registrations of register 0015,
-- and the participant work tables of registers 0015 and 0150.
--
-- Keys chosen here:
--   korva_fin.cidade                        codigo_cidade; codigo_ibge the 7-digit IBGE code
--   korva_fin.cep                           cep, the eight digits without '-' or '.'; codigo_cidade
--   korva_fis.configuracao_exercicio        id_configuracao_exercicio (korva_fis.sq_configuracao_exercicio);
--                                           (codigo_empresa, data_inicio) unique: one exercise per start
--   korva_fis.conta_contabil                codigo_conta_contabil (korva_fis.sq_conta_contabil) added as a
--                                           unique code beside the key (codigo_empresa, classificacao)
--   korva_fis.substituto_tributario         (codigo_empresa, uf, inscricao_estadual): the registrations
--                                           the company holds as ICMS-ST substitute in other states
--   korva_nfe.temp_inscricao_estadual_0015_sessao, ..._0150_sessao
--                                           no key: the rows of one database session (sessao =
--                                           korva.sessao_banco()); code works through the views
--                                           korva_nfe.temp_inscricao_estadual_0015 and _0150, which show,
--                                           insert and delete only the session's rows
--
-- The company's CEP (korva_fis.empresa.cep) may carry '-' or '.'; it is looked up without them.

CREATE TABLE korva_fin.cidade (
  codigo_cidade integer PRIMARY KEY,
  nome          varchar(100) NOT NULL,
  uf            char(2) NOT NULL,
  codigo_ibge   integer
);

CREATE TABLE korva_fin.cep (
  cep           varchar(8) PRIMARY KEY,
  codigo_cidade integer REFERENCES korva_fin.cidade,
  logradouro    varchar(100),
  bairro        varchar(60)
);
CREATE INDEX cep_cidade ON korva_fin.cep (codigo_cidade);

-- The establishment's address, municipal registration and contacts (registers 0000 and 0005).
ALTER TABLE korva_fis.empresa
  ADD COLUMN IF NOT EXISTS perfil_efd          char(1),
  ADD COLUMN IF NOT EXISTS inscricao_municipal varchar(20),
  ADD COLUMN IF NOT EXISTS cep                 varchar(10),
  ADD COLUMN IF NOT EXISTS endereco            varchar(100),
  ADD COLUMN IF NOT EXISTS numero              varchar(10),
  ADD COLUMN IF NOT EXISTS complemento         varchar(60),
  ADD COLUMN IF NOT EXISTS bairro              varchar(60),
  ADD COLUMN IF NOT EXISTS telefone            varchar(20),
  ADD COLUMN IF NOT EXISTS fax                 varchar(20),
  ADD COLUMN IF NOT EXISTS email               varchar(100);

-- The period row, as far as the writers read it (the ledger's own file creates it first).
CREATE TABLE IF NOT EXISTS korva_fis.apuracao_icms (
  id_apuracao_icms integer PRIMARY KEY,
  codigo_empresa   integer NOT NULL,
  data_inicial     date NOT NULL,
  data_final       date NOT NULL
);
ALTER TABLE korva_fis.apuracao_icms
  ADD COLUMN IF NOT EXISTS tipo                         char(1) DEFAULT 'P',
  ADD COLUMN IF NOT EXISTS atividade_preponderante      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS efd_clas_estab_ind           varchar(2),
  ADD COLUMN IF NOT EXISTS nome_contador                varchar(100),
  ADD COLUMN IF NOT EXISTS cpf_contador                 varchar(14),
  ADD COLUMN IF NOT EXISTS crc_contador                 varchar(20),
  ADD COLUMN IF NOT EXISTS id_entidade_escritorio       integer,
  ADD COLUMN IF NOT EXISTS gera_bloco_1400              numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gera_bloco_k                 numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bloco_k_completo             numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_doc_bloco_k             numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gera_registro_c197           numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS saida_credito_registro_e110  numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS saida_registro_e111          numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS devolucao_saida_debito_e110  numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS devolucao_saida_credito_e110 numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS devolucao_saida_e111         numeric(1) DEFAULT 0;

-- Entities: customers, suppliers, carriers, the accounting office (the ledger's files create it first).
CREATE TABLE IF NOT EXISTS korva_ven.entidade (
  id_entidade integer PRIMARY KEY,
  nome        varchar(100) NOT NULL
);
ALTER TABLE korva_ven.entidade
  ADD COLUMN IF NOT EXISTS tipo_pessoa  char(1) DEFAULT 'J',
  ADD COLUMN IF NOT EXISTS cgc          varchar(18),
  ADD COLUMN IF NOT EXISTS rg_inscricao varchar(20),
  ADD COLUMN IF NOT EXISTS uf           char(2),
  ADD COLUMN IF NOT EXISTS email        varchar(100),
  ADD COLUMN IF NOT EXISTS telefone     varchar(20),
  ADD COLUMN IF NOT EXISTS fax          varchar(20),
  ADD COLUMN IF NOT EXISTS cep          varchar(10),
  ADD COLUMN IF NOT EXISTS endereco     varchar(100),
  ADD COLUMN IF NOT EXISTS numero       varchar(10),
  ADD COLUMN IF NOT EXISTS complemento  varchar(60),
  ADD COLUMN IF NOT EXISTS bairro       varchar(60);

-- The internal code of a ledger account, by which a period names the account of its inventory.
CREATE TABLE IF NOT EXISTS korva_fis.conta_contabil (
  codigo_empresa integer NOT NULL,
  classificacao  varchar(60) NOT NULL,
  conta          varchar(60) NOT NULL,
  descricao      varchar(100),
  PRIMARY KEY (codigo_empresa, classificacao)
);
CREATE SEQUENCE korva_fis.sq_conta_contabil;
ALTER TABLE korva_fis.conta_contabil
  ADD COLUMN IF NOT EXISTS codigo_conta_contabil integer DEFAULT nextval('korva_fis.sq_conta_contabil');
CREATE UNIQUE INDEX conta_contabil_codigo ON korva_fis.conta_contabil (codigo_conta_contabil);

-- Exercise configuration of a company: the accounting year (its first and last day), the accountant
-- and the accounting office. A file of a period is written only when an exercise of the company
-- covers the period.
CREATE SEQUENCE korva_fis.sq_configuracao_exercicio;
CREATE TABLE korva_fis.configuracao_exercicio (
  id_configuracao_exercicio  integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_configuracao_exercicio'),
  codigo_empresa             integer NOT NULL REFERENCES korva_fis.empresa,
  data_inicio                date NOT NULL,
  data_final                 date NOT NULL,
  contador_nome              varchar(100),
  contador_cpf               varchar(14),
  contador_crc               varchar(20),
  cnpj_escritorio_contabil   varchar(18),
  cep_escritorio_contabil    varchar(10),
  end_escritorio_contabil    varchar(100),
  num_escritorio_contabil    varchar(10),
  compl_escritorio_contabil  varchar(60),
  bairro_escritorio_contabil varchar(60),
  fone_escritorio_contabil   varchar(20),
  fax_escritorio_contabil    varchar(20),
  email_escritorio_contabil  varchar(100),
  CHECK (data_final >= data_inicio),
  UNIQUE (codigo_empresa, data_inicio)
);
ALTER SEQUENCE korva_fis.sq_configuracao_exercicio OWNED BY korva_fis.configuracao_exercicio.id_configuracao_exercicio;

-- Registrations of a company as ICMS-ST substitute in other states (register 0015).
CREATE TABLE korva_fis.substituto_tributario (
  codigo_empresa     integer NOT NULL REFERENCES korva_fis.empresa,
  uf                 char(2) NOT NULL,
  inscricao_estadual varchar(20) NOT NULL,
  PRIMARY KEY (codigo_empresa, uf, inscricao_estadual)
);

-- Work tables of registers 0015 and 0150, emptied and filled again by every run. Each row belongs to
-- the session that wrote it; code works through the views of the tables' own names. Unlogged, as the
-- scratch rows of korva.clausula_in.
CREATE UNLOGGED TABLE korva_nfe.temp_inscricao_estadual_0015_sessao (
  sessao                  text NOT NULL DEFAULT korva.sessao_banco(),
  uf_dest                 varchar(2),
  inscricao_estadual_dest varchar(20)
);
CREATE INDEX temp_inscricao_estadual_0015_sessao_s ON korva_nfe.temp_inscricao_estadual_0015_sessao (sessao);
REVOKE ALL ON korva_nfe.temp_inscricao_estadual_0015_sessao FROM "KORVA_USER";

CREATE VIEW korva_nfe.temp_inscricao_estadual_0015 AS
  SELECT uf_dest, inscricao_estadual_dest
    FROM korva_nfe.temp_inscricao_estadual_0015_sessao
   WHERE sessao = (SELECT korva.sessao_banco());
GRANT SELECT, INSERT, UPDATE, DELETE ON korva_nfe.temp_inscricao_estadual_0015 TO "KORVA_USER";

CREATE UNLOGGED TABLE korva_nfe.temp_inscricao_estadual_0150_sessao (
  sessao                  text NOT NULL DEFAULT korva.sessao_banco(),
  inscricao_estadual_dest varchar(20),
  id_entidade_dest        varchar(20),
  tipo_dest               varchar(1),
  nome_dest               varchar(100),
  codigo_pais_dest        varchar(5),
  cnpj_dest               varchar(14),
  cpf_dest                varchar(11),
  codigo_municipio_dest   varchar(7),
  suframa_dest            varchar(9),
  logradouro_dest         varchar(100),
  numero_dest             varchar(10),
  bairro_dest             varchar(60),
  codigo_cliente          varchar(20)
);
CREATE INDEX temp_inscricao_estadual_0150_sessao_s ON korva_nfe.temp_inscricao_estadual_0150_sessao (sessao);
REVOKE ALL ON korva_nfe.temp_inscricao_estadual_0150_sessao FROM "KORVA_USER";

CREATE VIEW korva_nfe.temp_inscricao_estadual_0150 AS
  SELECT inscricao_estadual_dest, id_entidade_dest, tipo_dest, nome_dest, codigo_pais_dest, cnpj_dest,
         cpf_dest, codigo_municipio_dest, suframa_dest, logradouro_dest, numero_dest, bairro_dest,
         codigo_cliente
    FROM korva_nfe.temp_inscricao_estadual_0150_sessao
   WHERE sessao = (SELECT korva.sessao_banco());
GRANT SELECT, INSERT, UPDATE, DELETE ON korva_nfe.temp_inscricao_estadual_0150 TO "KORVA_USER";

-- A batch of participants of register 0150 with the registration decided for each: one array per
-- column, a participant per position; name, street, number and district cut to 60 characters. The
-- session is named once for the batch (the column's default would name it once per row).
CREATE OR REPLACE FUNCTION korva_nfe.inclui_inscricao_estadual_0150(
    p_inscricao_estadual_dest varchar[], p_tipo_dest varchar[], p_id_entidade_dest varchar[], p_nome_dest varchar[],
    p_logradouro_dest varchar[], p_numero_dest varchar[], p_bairro_dest varchar[], p_codigo_pais_dest varchar[],
    p_cnpj_dest varchar[], p_cpf_dest varchar[], p_codigo_municipio_dest varchar[], p_suframa_dest varchar[],
    p_codigo_cliente varchar[]) RETURNS void
  LANGUAGE sql SECURITY DEFINER
  SET search_path = pg_catalog
  AS $$
    INSERT INTO korva_nfe.temp_inscricao_estadual_0150_sessao
           (sessao, inscricao_estadual_dest, tipo_dest, id_entidade_dest, nome_dest, logradouro_dest, numero_dest,
            bairro_dest, codigo_pais_dest, cnpj_dest, cpf_dest, codigo_municipio_dest, suframa_dest, codigo_cliente)
    SELECT (SELECT korva.sessao_banco()), p.inscricao_estadual_dest, p.tipo_dest, p.id_entidade_dest,
           substr(p.nome_dest, 1, 60), substr(p.logradouro_dest, 1, 60), substr(p.numero_dest, 1, 60),
           substr(p.bairro_dest, 1, 60), p.codigo_pais_dest, p.cnpj_dest, p.cpf_dest, p.codigo_municipio_dest,
           p.suframa_dest, p.codigo_cliente
      FROM unnest(p_inscricao_estadual_dest, p_tipo_dest, p_id_entidade_dest, p_nome_dest, p_logradouro_dest,
                  p_numero_dest, p_bairro_dest, p_codigo_pais_dest, p_cnpj_dest, p_cpf_dest, p_codigo_municipio_dest,
                  p_suframa_dest, p_codigo_cliente)
           AS p (inscricao_estadual_dest, tipo_dest, id_entidade_dest, nome_dest, logradouro_dest, numero_dest,
                 bairro_dest, codigo_pais_dest, cnpj_dest, cpf_dest, codigo_municipio_dest, suframa_dest,
                 codigo_cliente)
  $$;

-- Removes the work-table rows of sessions that have ended; returns how many rows went.
CREATE OR REPLACE FUNCTION korva_nfe.limpa_temp_inscricao_estadual() RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog
  AS $$
DECLARE
  ativas text[] := korva.sessoes_ativas();
  n integer;
  m integer;
BEGIN
  DELETE FROM korva_nfe.temp_inscricao_estadual_0015_sessao t
   WHERE NOT (t.sessao = ANY (ativas));
  GET DIAGNOSTICS n = ROW_COUNT;
  DELETE FROM korva_nfe.temp_inscricao_estadual_0150_sessao t
   WHERE NOT (t.sessao = ANY (ativas));
  GET DIAGNOSTICS m = ROW_COUNT;
  RETURN n + m;
END $$;
