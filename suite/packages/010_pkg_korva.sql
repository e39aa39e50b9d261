-- Package pkg_korva: the session's current company and the user's rights.
--   set_empresa(empresa)         keeps the company in the session setting korva.empresa
--   get_empresa()                that company (null until one is set)
--   get_no_insert/update/delete  1 when korva.usuario_restricao denies the right to the session's
--     ([form])                   login user (case-insensitive), 0 otherwise; without a form only
--                                the rows for every window (form null) count, with one also its own
CREATE SCHEMA IF NOT EXISTS pkg_korva;

CREATE OR REPLACE PROCEDURE pkg_korva.set_empresa(p_empresa numeric)
  LANGUAGE plpgsql
  AS $$
BEGIN
  PERFORM set_config('korva.empresa', coalesce(trunc(p_empresa)::bigint::text, ''), false);
END $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_empresa() RETURNS integer
  LANGUAGE plpgsql STABLE
  AS $$
BEGIN
  RETURN nullif(current_setting('korva.empresa', true), '')::integer;
END $$;

CREATE OR REPLACE FUNCTION pkg_korva.restricao_usuario(p_direito text, p_form text) RETURNS integer
  LANGUAGE plpgsql STABLE
  AS $$
DECLARE
  v integer;
BEGIN
  SELECT max(CASE p_direito WHEN 'I' THEN r.no_insert WHEN 'U' THEN r.no_update ELSE r.no_delete END)
    INTO v
    FROM korva.usuario_restricao r
   WHERE upper(r.usuario) = upper(session_user::text)
     AND (r.form IS NULL OR upper(r.form) = upper(p_form));
  RETURN CASE WHEN v = 1 THEN 1 ELSE 0 END;
END $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_insert(p_form text DEFAULT NULL) RETURNS integer
  LANGUAGE plpgsql STABLE
  AS $$ BEGIN RETURN pkg_korva.restricao_usuario('I', p_form); END $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_update(p_form text DEFAULT NULL) RETURNS integer
  LANGUAGE plpgsql STABLE
  AS $$ BEGIN RETURN pkg_korva.restricao_usuario('U', p_form); END $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_delete(p_form text DEFAULT NULL) RETURNS integer
  LANGUAGE plpgsql STABLE
  AS $$ BEGIN RETURN pkg_korva.restricao_usuario('D', p_form); END $$;
