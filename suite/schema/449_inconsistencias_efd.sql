-- What the inconsistency report of the EFD ICMS/IPI writers reads besides the run's scratch keys.
--
-- korva.cnpj_valido(numero): 1 when the text holds a CNPJ whose two check digits are right (its
--   digits only: punctuation is ignored; fourteen digits, not all the same), else 0.

CREATE OR REPLACE FUNCTION korva.cnpj_valido(p_numero text) RETURNS integer
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
  AS $$
DECLARE
  v_digitos text := regexp_replace(coalesce(p_numero, ''), '[^0-9]', '', 'g');
  v_pesos integer[] := ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
  v_soma integer;
  v_dv integer;
BEGIN
  IF length(v_digitos) <> 14 OR v_digitos ~ '^(.)\1*$' THEN
    RETURN 0;
  END IF;
  -- The first check digit weighs the twelve first digits from 5 down; the second the thirteen from 6.
  FOR n IN 12..13 LOOP
    v_soma := 0;
    FOR i IN 1..n LOOP
      v_soma := v_soma + CAST(substr(v_digitos, i, 1) AS integer) * v_pesos[i + 13 - n];
    END LOOP;
    v_dv := CASE WHEN v_soma % 11 < 2 THEN 0 ELSE 11 - v_soma % 11 END;
    IF v_dv <> CAST(substr(v_digitos, n + 1, 1) AS integer) THEN
      RETURN 0;
    END IF;
  END LOOP;
  RETURN 1;
END
$$;
