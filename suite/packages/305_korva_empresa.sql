-- Routines of the korva schema used by the company lists of the apuração windows.
--
--   formata_cnpj(numero)                  14 digits as 99.999.999/9999-99, 11 digits (CPF) as
--                                         999.999.999-99; anything else comes back trimmed, unchanged
--   formata_rg_inscricao(numero, tipo_pessoa, uf)
--                                         a state registration of a company (tipo_pessoa 'J') in its
--                                         state's mask when the number of digits is the state's;
--                                         "ISENTO", a person's RG (tipo_pessoa 'F') and any other
--                                         number come back trimmed, unchanged
--   permissao_empresa(empresa)            1 when the session's user may see the company: the user has
--                                         no row in korva.usuario_empresa (no restriction) or has the
--                                         company with permitido 1; else 0
CREATE OR REPLACE FUNCTION korva.formata_cnpj(p_numero text) RETURNS varchar
  LANGUAGE sql IMMUTABLE
  AS $$
    SELECT CASE
             WHEN d ~ '^[0-9]{14}$' THEN
               substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/' ||
               substr(d, 9, 4) || '-' || substr(d, 13, 2)
             WHEN d ~ '^[0-9]{11}$' THEN
               substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2)
             ELSE btrim(p_numero)
           END
      FROM (SELECT regexp_replace(coalesce(p_numero, ''), '[.\-/ ]', '', 'g') AS d) n
  $$;

-- Masks by state: '9' stands for a digit, anything else is written as it is.
CREATE OR REPLACE FUNCTION korva.formata_rg_inscricao(p_numero text, p_tipo_pessoa text, p_uf text)
  RETURNS varchar
  LANGUAGE plpgsql IMMUTABLE
  AS $$
DECLARE
  v_digitos text := regexp_replace(coalesce(p_numero, ''), '[^0-9]', '', 'g');
  v_mascara text;
  v_saida   text := '';
  v_pos     integer := 1;
  c         text;
BEGIN
  IF p_numero IS NULL OR upper(coalesce(p_tipo_pessoa, 'J')) = 'F' OR upper(btrim(p_numero)) = 'ISENTO' THEN
    RETURN btrim(p_numero);
  END IF;
  v_mascara := CASE upper(p_uf)
                 WHEN 'SP' THEN '999.999.999.999'
                 WHEN 'MG' THEN '999.999.999/9999'
                 WHEN 'RJ' THEN '99.999.99-9'
                 WHEN 'PR' THEN '99999999-99'
                 WHEN 'SC' THEN '999.999.999'
                 WHEN 'RS' THEN '999/9999999'
                 WHEN 'BA' THEN '9999999-99'
                 WHEN 'GO' THEN '99.999.999-9'
                 WHEN 'MS' THEN '99.999.999-9'
                 WHEN 'MT' THEN '9999999999-9'
                 WHEN 'ES' THEN '999.999.99-9'
                 WHEN 'PE' THEN '9999999-99'
                 WHEN 'DF' THEN '99.999999.999-99'
               END;
  IF v_mascara IS NULL OR length(v_digitos) <> length(v_mascara) - length(replace(v_mascara, '9', '')) THEN
    RETURN btrim(p_numero);
  END IF;
  FOR i IN 1 .. length(v_mascara) LOOP
    c := substr(v_mascara, i, 1);
    IF c = '9' THEN
      v_saida := v_saida || substr(v_digitos, v_pos, 1);
      v_pos := v_pos + 1;
    ELSE
      v_saida := v_saida || c;
    END IF;
  END LOOP;
  RETURN v_saida;
END $$;

CREATE OR REPLACE FUNCTION korva.permissao_empresa(p_codigo_empresa numeric) RETURNS integer
  LANGUAGE sql STABLE
  AS $$
    SELECT CASE
             WHEN NOT EXISTS (SELECT 1 FROM korva.usuario_empresa u
                               WHERE upper(u.usuario) = upper(session_user::text)) THEN 1
             WHEN EXISTS (SELECT 1 FROM korva.usuario_empresa u
                           WHERE upper(u.usuario) = upper(session_user::text)
                             AND u.codigo_empresa = p_codigo_empresa
                             AND u.permitido = 1) THEN 1
             ELSE 0
           END
  $$;
