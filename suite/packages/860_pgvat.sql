-- Building blocks of the PGVAT file's queries.
--
-- korva_fis.pgvat_valor(x)                 a decimal value: truncated to two decimals, a comma, no
--                                          thousands separator ("0,00" for 0 or none)
-- korva_fis.pgvat_quantidade(x)            a quantity: truncated to three decimals, written with two
--                                          (the third rounded away by the format)
-- korva_fis.pgvat_codigo_item(produto)     the item code of a line: a leading "M" becomes "99"; none
--                                          for a blank product code
-- korva_fis.pgvat_codigo_chave(modelo)     the document type of registers 5200 and 5400: "31" for an
--                                          electronic note (model 55), "32" for an electronic transport
--                                          document (57), else the model in two digits
-- korva_fis.pgvat_chave_nota(data, numero, id)  the order of the notes of registers 5200 and 5400 (issue
--                                          date, number, note) as one text, which their lines follow

CREATE OR REPLACE FUNCTION korva_fis.pgvat_valor(p_valor numeric) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CAST(replace(to_char(trunc(coalesce(p_valor, 0), 2), 'FM9999999999999990.00'), '.', ',') AS varchar) $$;

CREATE OR REPLACE FUNCTION korva_fis.pgvat_quantidade(p_quantidade numeric) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CAST(replace(to_char(trunc(coalesce(p_quantidade, 0), 3), 'FM9999999999999990.00'), '.', ',') AS varchar) $$;

CREATE OR REPLACE FUNCTION korva_fis.pgvat_codigo_item(p_produto text) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$
    SELECT CAST(CASE WHEN nullif(btrim(p_produto), '') IS NULL THEN NULL
                     WHEN p_produto LIKE 'M%' THEN '99' || substr(p_produto, 2)
                     ELSE p_produto
                END AS varchar)
  $$;

CREATE OR REPLACE FUNCTION korva_fis.pgvat_codigo_chave(p_modelo text) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$
    SELECT CAST(CASE btrim(p_modelo) WHEN '55' THEN '31' WHEN '57' THEN '32'
                     ELSE lpad(coalesce(btrim(p_modelo), ''), 2, '0')
                END AS varchar)
  $$;

CREATE OR REPLACE FUNCTION korva_fis.pgvat_chave_nota(p_data date, p_numero text, p_id integer) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$
    SELECT CAST(coalesce(to_char(p_data, 'YYYYMMDD'), '99999999') || lpad(coalesce(btrim(p_numero), ''), 20, ' ')
                || lpad(CAST(p_id AS varchar), 12, '0') AS varchar)
  $$;
