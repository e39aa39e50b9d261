-- Password-protected roles. The suite enables its application role with a password that only the
-- installation knows; the server has no such role kind, so the password is checked here first.
--   define_senha_papel(papel, senha)     sets a role's password (installers only)
--   confere_senha_papel(papel, senha)    true when the password is the role's
--   habilita_papel(papel, senha)         1: the password matched and the session now works in the
--                                        role (SET ROLE); 0: missing or wrong password, nothing
--                                        changed; -1: the role is not granted to the session's user
-- A wrong password is an answer, not an error, so the statement (holding the password) never reaches
-- the server's error log.

CREATE OR REPLACE FUNCTION korva.define_senha_papel(p_papel text, p_senha text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog
  AS $$
DECLARE
  v_sal text := md5(random()::text || clock_timestamp()::text);
BEGIN
  IF p_senha IS NULL OR p_senha = '' THEN
    DELETE FROM korva.senha_papel WHERE papel = p_papel;
    RETURN;
  END IF;
  INSERT INTO korva.senha_papel (papel, sal, hash)
  VALUES (p_papel, v_sal, encode(sha256(convert_to(v_sal || p_senha, 'UTF8')), 'hex'))
  ON CONFLICT (papel) DO UPDATE SET sal = EXCLUDED.sal, hash = EXCLUDED.hash;
END $$;
REVOKE ALL ON FUNCTION korva.define_senha_papel(text, text) FROM PUBLIC;

CREATE OR REPLACE FUNCTION korva.confere_senha_papel(p_papel text, p_senha text) RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog
  AS $$
DECLARE
  r record;
BEGIN
  IF p_senha IS NULL THEN
    RETURN false;
  END IF;
  SELECT s.sal, s.hash INTO r FROM korva.senha_papel s WHERE s.papel = p_papel;
  IF NOT FOUND THEN
    RETURN false;
  END IF;
  RETURN encode(sha256(convert_to(r.sal || p_senha, 'UTF8')), 'hex') = r.hash;
END $$;

CREATE OR REPLACE FUNCTION korva.habilita_papel(p_papel text, p_senha text) RETURNS integer
  LANGUAGE plpgsql VOLATILE
  AS $$
BEGIN
  IF NOT pg_catalog.pg_has_role(session_user, p_papel, 'MEMBER') THEN
    RETURN -1;
  END IF;
  IF NOT korva.confere_senha_papel(p_papel, p_senha) THEN
    RETURN 0;
  END IF;
  EXECUTE pg_catalog.format('SET ROLE %I', p_papel);
  RETURN 1;
END $$;
