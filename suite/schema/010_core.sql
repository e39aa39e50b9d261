-- Core of the suite database that the module frame reads and writes.
--
-- Keys chosen here:
--   korva.korva_session            no key: the host writes rows, the module reads and deletes those
--                                  whose name starts with '*BDE*' (index on name)
--   korva.clausula_in_sessao       (sessao, chave, ...) no unique key: the rows of one database session,
--                                  grouped by chave; sessao = korva.sessao_banco()
--   korva.clausula_in              view of the current session's rows of korva.clausula_in_sessao
--   korva.config_korva             id = 1, the one row
--   korva.log_korva                id_log_korva from korva.sq_log_korva
--   korva.usuario_restricao        (usuario, form); form null = every window
--   korva.mensagem_erro            id_mensagem_erro; ordem decides which pattern is tried first
--   korva_fis.empresa              codigo_empresa
--   korva_fis.inconsistencia_contabilizacao(_teste)  id_inconsistencia

-- Server clock for the suite's SQL: the statement's time in the session's time zone, to the second
-- (orafce's own sysdate() answers in GMT unless the server is told otherwise).
CREATE OR REPLACE FUNCTION korva.sysdate() RETURNS timestamp(0) without time zone
  LANGUAGE sql STABLE PARALLEL SAFE
  AS $$ SELECT date_trunc('second', statement_timestamp())::timestamp(0) without time zone $$;

-- Texts in the module's format turned into values whatever the session's settings: dates
-- "dd/mm/yyyy" with an optional " hh:mm:ss", numbers with a decimal comma and no thousands point.
CREATE OR REPLACE FUNCTION korva.texto_data(p_texto text) RETURNS timestamp(0) without time zone
  LANGUAGE sql STABLE PARALLEL SAFE
  AS $$
    SELECT CASE WHEN btrim(p_texto) = '' THEN NULL
                ELSE pg_catalog.to_date(split_part(btrim(p_texto), ' ', 1), 'DD/MM/YYYY')
                     + coalesce(nullif(split_part(btrim(p_texto), ' ', 2), ''), '00:00:00')::time
           END
  $$;

CREATE OR REPLACE FUNCTION korva.texto_numero(p_texto text) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CAST(nullif(replace(btrim(p_texto), ',', '.'), '') AS numeric) $$;

-- Session table written by the host: connection parameters for the modules ('*BDE*' rows) and the
-- host's own values.
CREATE TABLE korva.korva_session (
  name    varchar(100) NOT NULL,
  c_value varchar(4000),
  n_value numeric
);
CREATE INDEX korva_session_name ON korva.korva_session (name);

-- The sessions the module's connection lends to its queries (the data layer's sessions of their own)
-- and the session each one works for: a lent session names the scratch rows of that one. A row is
-- written only by korva.adota_sessao, with an invitation of the lending session.
CREATE UNLOGGED TABLE korva.sessao_emprestada (
  sessao    text PRIMARY KEY,
  principal text NOT NULL
);
REVOKE ALL ON korva.sessao_emprestada FROM PUBLIC, "KORVA_USER";
GRANT SELECT ON korva.sessao_emprestada TO PUBLIC;
-- The key that signs the invitations, drawn once.
CREATE TABLE korva.sessao_chave (chave bytea NOT NULL);
INSERT INTO korva.sessao_chave
  VALUES (decode(replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', ''), 'hex'));
REVOKE ALL ON korva.sessao_chave FROM PUBLIC, "KORVA_USER";

-- Identity of the current database session: backend pid and backend start, so that a pid reused by
-- a later session never inherits rows.
CREATE OR REPLACE FUNCTION korva.sessao_propria() RETURNS text
  LANGUAGE sql STABLE PARALLEL RESTRICTED
  AS $$
    SELECT a.pid::text || '.' || floor(extract(epoch FROM a.backend_start) * 1000000)::bigint::text
      FROM pg_stat_get_activity(pg_backend_pid()) a
  $$;

-- The session whose scratch rows this one reads and writes: its own, or for a lent session the one
-- that lent it.
CREATE OR REPLACE FUNCTION korva.sessao_banco() RETURNS text
  LANGUAGE sql STABLE PARALLEL RESTRICTED
  AS $$
    SELECT coalesce((SELECT e.principal FROM korva.sessao_emprestada e WHERE e.sessao = p.s), p.s)
      FROM (SELECT korva.sessao_propria() AS s) p
  $$;

-- An invitation to work for this session: its identity signed with the database's key.
CREATE OR REPLACE FUNCTION korva.convite_sessao() RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = pg_catalog
  AS $$
    SELECT p.s || ':' || encode(sha256(k.chave || sha256(k.chave || convert_to(p.s, 'UTF8'))), 'hex')
      FROM (SELECT korva.sessao_banco() AS s) p, korva.sessao_chave k
  $$;

-- Makes this session work for the one that signed the invitation, when that one is running in this
-- database under the same login; false (nothing changed) otherwise.
CREATE OR REPLACE FUNCTION korva.adota_sessao(p_convite text) RETURNS boolean
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = pg_catalog
  AS $$
DECLARE
  v_principal text := split_part(p_convite, ':', 1);
  v_propria text := korva.sessao_propria();
BEGIN
  IF p_convite IS NULL OR v_principal = '' OR v_principal = v_propria
     OR p_convite IS DISTINCT FROM (SELECT v_principal || ':' || encode(sha256(k.chave || sha256(k.chave ||
                                            convert_to(v_principal, 'UTF8'))), 'hex') FROM korva.sessao_chave k)
     OR NOT EXISTS (
       SELECT 1
         FROM pg_stat_get_activity(NULL) a, pg_stat_get_activity(pg_backend_pid()) eu
        WHERE a.pid::text || '.' || floor(extract(epoch FROM a.backend_start) * 1000000)::bigint::text = v_principal
          AND a.datid = eu.datid AND a.usesysid = eu.usesysid) THEN
    RETURN false;
  END IF;
  INSERT INTO korva.sessao_emprestada AS e (sessao, principal) VALUES (v_propria, v_principal)
    ON CONFLICT (sessao) DO UPDATE SET principal = EXCLUDED.principal;
  RETURN true;
END $$;

-- The identities (as korva.sessao_banco gives them) of the sessions now running: the clean-ups of the
-- session work tables drop the rows of every other.
CREATE OR REPLACE FUNCTION korva.sessoes_ativas() RETURNS text[]
  LANGUAGE sql STABLE
  AS $$
    SELECT array_agg(a.pid::text || '.' || floor(extract(epoch FROM a.backend_start) * 1000000)::bigint::text)
      FROM pg_stat_get_activity(NULL) a
  $$;

-- Scratch rows through which code hands keyed lists and counters to later SQL. Each row belongs to
-- the session that wrote it; code works through the view korva.clausula_in. Unlogged: the rows live no
-- longer than their session, and a run's one-row inserts commit without waiting for the log.
CREATE UNLOGGED TABLE korva.clausula_in_sessao (
  sessao   text NOT NULL DEFAULT korva.sessao_banco(),
  chave    numeric,
  numero   numeric,
  data     timestamp(0) without time zone,
  caracter varchar(4000)
);
CREATE INDEX clausula_in_sessao_chave ON korva.clausula_in_sessao (sessao, chave);
REVOKE ALL ON korva.clausula_in_sessao FROM "KORVA_USER";

-- The session is named once per statement (a sub-select), whatever plan reads the table.
CREATE VIEW korva.clausula_in AS
  SELECT chave, numero, data, caracter
    FROM korva.clausula_in_sessao
   WHERE sessao = (SELECT korva.sessao_banco());
GRANT SELECT, INSERT, UPDATE, DELETE ON korva.clausula_in TO "KORVA_USER";

-- A batch of the session's scratch rows, one array per column and a row per position, in the arrays'
-- order. The session is named once for the batch (the column's default would name it once per row).
CREATE OR REPLACE FUNCTION korva.inclui_clausula_in(p_chave numeric[], p_caracter varchar[], p_numero numeric[],
                                                    p_data timestamp without time zone[]) RETURNS void
  LANGUAGE sql SECURITY DEFINER
  SET search_path = pg_catalog
  AS $$
    INSERT INTO korva.clausula_in_sessao (sessao, chave, caracter, numero, data)
    SELECT (SELECT korva.sessao_banco()), l.chave, l.caracter, l.numero, l.data
      FROM unnest(p_chave, p_caracter, p_numero, p_data) AS l (chave, caracter, numero, data)
  $$;

-- Removes the rows of sessions that have ended; returns how many rows went.
CREATE OR REPLACE FUNCTION korva.limpa_clausula_in() RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog
  AS $$
DECLARE
  ativas text[] := korva.sessoes_ativas();
  n integer;
BEGIN
  DELETE FROM korva.clausula_in_sessao c
   WHERE NOT (c.sessao = ANY (ativas));
  GET DIAGNOSTICS n = ROW_COUNT;
  DELETE FROM korva.sessao_emprestada e
   WHERE NOT (e.sessao = ANY (ativas));
  RETURN n;
END $$;

-- The suite's configuration: one row, one column per switch.
--   ativa_log_auditoria           0 = the audit log is written (any other value: not written)
--   validar_inscricao_estadual    1 = the writers check the participants' state registrations
--   permite_alt_periodo_apuracao  1 = the end of an apuração period may be edited
CREATE TABLE korva.config_korva (
  id                           integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  ativa_log_auditoria          numeric(1) DEFAULT 1,
  validar_inscricao_estadual   numeric(1) DEFAULT 0,
  permite_alt_periodo_apuracao numeric(1) DEFAULT 0
);
INSERT INTO korva.config_korva (id) VALUES (1);

-- Audit rows.
CREATE SEQUENCE korva.sq_log_korva;
CREATE TABLE korva.log_korva (
  id_log_korva bigint PRIMARY KEY DEFAULT nextval('korva.sq_log_korva'),
  usuario      varchar(128),
  data         timestamp(0) without time zone,
  form         varchar(100),
  action       varchar(50),
  observacao   varchar(4000)
);
ALTER SEQUENCE korva.sq_log_korva OWNED BY korva.log_korva.id_log_korva;

-- Rights the users lack (1 = denied), per window or, with form null, for every window.
CREATE TABLE korva.usuario_restricao (
  usuario   varchar(128) NOT NULL,
  form      varchar(100),
  no_insert numeric(1) NOT NULL DEFAULT 0,
  no_update numeric(1) NOT NULL DEFAULT 0,
  no_delete numeric(1) NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX usuario_restricao_chave ON korva.usuario_restricao (upper(usuario), upper(coalesce(form, '')));

-- User-facing texts of known failures. padrao is a regular expression tried, case-insensitively,
-- against the failure's text in the order of ordem; \1 in mensagem stands for its first group.
CREATE TABLE korva.mensagem_erro (
  id_mensagem_erro serial PRIMARY KEY,
  ordem            integer NOT NULL,
  padrao           varchar(400) NOT NULL,
  mensagem         varchar(4000) NOT NULL
);
INSERT INTO korva.mensagem_erro (ordem, padrao, mensagem) VALUES
  (10, 'duplicate key value violates unique constraint',
       'Registro já cadastrado! Verifique os dados informados.'),
  (20, 'update or delete on table .* violates foreign key constraint',
       'O registro não pode ser excluído ou alterado: existem registros que dependem dele.'),
  (30, 'insert or update on table .* violates foreign key constraint',
       'Registro relacionado não encontrado! Verifique os dados informados.'),
  (40, 'null value in column "([^"]*)"',
       'Campo obrigatório não informado: \1.'),
  (50, 'violates check constraint',
       'Valor inválido! Verifique os dados informados.'),
  (60, 'value too long for type',
       'Valor maior que o tamanho permitido para o campo!'),
  (70, 'numeric field overflow|out of range for type',
       'Valor numérico fora dos limites permitidos!'),
  (80, 'invalid input syntax for type|date/time field value out of range|invalid input value',
       'Valor inválido! Verifique os dados informados.'),
  (90, 'division by zero',
       'Divisão por zero!'),
  (100, 'deadlock detected|could not obtain lock|lock timeout',
       'Registro em uso por outro usuário! Tente novamente em instantes.'),
  (110, 'permission denied',
       'Usuário sem permissão para esta operação!'),
  (120, 'server closed the connection|no connection to the server|terminating connection|could not connect',
       'Conexão com o banco de dados perdida!');

-- Companies: the core columns; later parts of the suite add their own.
CREATE TABLE korva_fis.empresa (
  codigo_empresa     integer PRIMARY KEY,
  razao_social       varchar(100) NOT NULL,
  nome_fantasia      varchar(60),
  tipo_pessoa        char(1) NOT NULL DEFAULT 'J' CHECK (tipo_pessoa IN ('J', 'F')),
  cgc                varchar(18),
  inscricao_estadual varchar(20),
  uf                 char(2),
  logotipo           bytea
);

-- Inconsistencies of the on-line accounting posting, recorded by
-- pkg_inconsistencia_contabil.grava_inconsistencia and cleared by zera_inconsistencia.
CREATE TABLE korva_fis.inconsistencia_contabilizacao (
  id_inconsistencia bigserial PRIMARY KEY,
  codigo_empresa    integer,
  data              timestamp(0) without time zone,
  chave             numeric,
  especie           varchar(30),
  documento         varchar(60),
  descricao_erro    varchar(4000)
);
-- What the posting would find wrong: tests fill it, grava_inconsistencia copies it.
CREATE TABLE korva_fis.inconsistencia_contabilizacao_teste (
  LIKE korva_fis.inconsistencia_contabilizacao INCLUDING DEFAULTS
);
ALTER TABLE korva_fis.inconsistencia_contabilizacao_teste ADD PRIMARY KEY (id_inconsistencia);
