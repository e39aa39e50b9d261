-- Text helpers of the EFD ICMS/IPI registers.
--
-- korva.retira_espacos(texto): the text without superfluous blanks: none at either end and runs of
-- blanks inside turned into one. Null stays Null.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_proc
                  WHERE proname = 'retira_espacos' AND pronamespace = 'korva'::regnamespace) THEN
    CREATE FUNCTION korva.retira_espacos(p_texto text) RETURNS varchar
      LANGUAGE sql IMMUTABLE PARALLEL SAFE
      AS $f$ SELECT CAST(btrim(regexp_replace(p_texto, ' {2,}', ' ', 'g')) AS varchar) $f$;
  END IF;
END $$;
