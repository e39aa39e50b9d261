-- Package pkg_erro: the user-facing text of a failure.
--   mensagem_erro(texto)  the message of the first pattern of korva.mensagem_erro (by ordem) found in
--                         the text, its \1 replaced by the pattern's first group; else the text itself
CREATE SCHEMA IF NOT EXISTS pkg_erro;

CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_texto text) RETURNS text
  LANGUAGE plpgsql STABLE
  AS $$
DECLARE
  r record;
  grupos text[];
BEGIN
  IF p_texto IS NULL THEN
    RETURN NULL;
  END IF;
  FOR r IN SELECT m.padrao, m.mensagem FROM korva.mensagem_erro m ORDER BY m.ordem, m.id_mensagem_erro LOOP
    grupos := regexp_match(p_texto, r.padrao, 'i');
    IF grupos IS NOT NULL THEN
      RETURN replace(r.mensagem, '\1', coalesce(grupos[1], ''));
    END IF;
  END LOOP;
  RETURN p_texto;
END $$;
