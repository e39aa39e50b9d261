-- What the module frame needs besides the core: the role passwords and a server clock that tests can
-- set.
--
-- Keys chosen here:
--   korva.senha_papel   papel: one password per role, kept as a salted SHA-256 (never the password)

-- Server clock for the suite's SQL: the statement's time in the session's time zone, to the second;
-- a session that set korva.relogio_servidor (text 'yyyy-mm-dd hh:mi:ss') gets that time instead.
CREATE OR REPLACE FUNCTION korva.sysdate() RETURNS timestamp(0) without time zone
  LANGUAGE sql STABLE PARALLEL SAFE
  AS $$
    SELECT coalesce(nullif(current_setting('korva.relogio_servidor', true), '')::timestamp(0) without time zone,
                    date_trunc('second', statement_timestamp())::timestamp(0) without time zone)
  $$;

-- Passwords of the password-protected roles (the application role KORVA_USER). Readable only by the
-- owner; the routines of suite/packages/200_papel.sql check and set them.
CREATE TABLE korva.senha_papel (
  papel varchar(128) PRIMARY KEY,
  sal   varchar(64) NOT NULL,
  hash  varchar(64) NOT NULL
);
REVOKE ALL ON korva.senha_papel FROM PUBLIC;
REVOKE ALL ON korva.senha_papel FROM "KORVA_USER";
