-- Number formats of the EFD ICMS/IPI block C registers.
--
-- korva.efd_valor(valor): the amount truncated to two decimals, with a decimal comma ('1234,56');
--   Null gives Null.
-- korva.efd_arredondado(valor, casas): the amount rounded to that many decimals (half away from zero),
--   written with all of them and a decimal comma.
-- korva.efd_quantidade(valor): a quantity truncated to three decimals and written with five ('2,12500').
-- Written through the numeric's own text (round and trunc give it exactly that many decimals), which
-- costs half of to_char's picture; a zero, most of the tax amounts of an item, is written as a constant
-- (a third of the cost); STABLE so that the planner writes them into the queries that call them.

CREATE OR REPLACE FUNCTION korva.efd_valor(p_valor numeric) RETURNS varchar
  LANGUAGE sql STABLE PARALLEL SAFE
  AS $$ SELECT CAST(CASE WHEN p_valor = 0 THEN '0,00'
                          ELSE replace(CAST(trunc(p_valor, 2) AS text), '.', ',') END AS varchar) $$;

CREATE OR REPLACE FUNCTION korva.efd_arredondado(p_valor numeric, p_casas integer) RETURNS varchar
  LANGUAGE sql STABLE PARALLEL SAFE
  AS $$ SELECT CAST(CASE WHEN p_valor = 0 AND p_casas = 2 THEN '0,00'
                          WHEN p_valor = 0 AND p_casas = 4 THEN '0,0000'
                          ELSE replace(CAST(round(p_valor, p_casas) AS text), '.', ',') END AS varchar) $$;

CREATE OR REPLACE FUNCTION korva.efd_quantidade(p_valor numeric) RETURNS varchar
  LANGUAGE sql STABLE PARALLEL SAFE
  AS $$ SELECT CAST(replace(CAST(round(trunc(p_valor, 3), 5) AS text), '.', ',') AS varchar) $$;

-- The functions that read the company's documents take escopo last (default 1): the companies they
-- read, as pkg_apuracao_icms.empresas_grupo's second argument (the file's run value escopo_empresas).
-- The notes of register C100 and of its children, so that every child query selects among the notes
-- its parent lists.
--
-- korva_fis.efd_notas_c100(codigo_empresa, data_inicial, data_final): one row per note of C100 (the
--   company group's input notes entered in the period and output notes issued in it, of register C100,
--   not of situations '04' and '05'): its id, tipo_nota, model, situation, issue date, own issue flag,
--   participant, partner's state, company's state, origin and observation.
-- korva_fis.efd_notas_c110(codigo_empresa, data_inicial, data_final): the notes of C100 with register
--   C110: an observation that is not blank, not of situations '02' to '05', not consumer notes (model
--   65) among the outputs.
DROP FUNCTION IF EXISTS korva_fis.efd_notas_c100(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_notas_c100(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                    p_escopo numeric DEFAULT 1)
  RETURNS TABLE (id_nota_fiscal integer, tipo_nota char(1), modelo varchar, cod_sit varchar, data_emissao date,
                 emissao_propria numeric, id_entidade integer, uf varchar, uf_empresa varchar, origem varchar,
                 observacoes varchar, situacao_nfe char(1))
  LANGUAGE sql STABLE
  AS $$
    SELECT DISTINCT ON (i.id_nota_fiscal)
           i.id_nota_fiscal, i.tipo_nota, i.modelo, coalesce(i.cod_sit, '00'), i.data_emissao, i.emissao_propria,
           i.id_entidade, CAST(i.uf AS varchar), CAST(i.uf_empresa AS varchar), CAST(i.origem AS varchar),
           CAST(i.observacoes AS varchar), i.situacao_nfe
      FROM korva_fis.v_item_nota_efd i
     WHERE i.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
       AND i.registro_efd = 'C100'
       AND i.data_periodo BETWEEN p_data_inicial AND p_data_final
       AND coalesce(i.cod_sit, '00') NOT IN ('04', '05')
     ORDER BY i.id_nota_fiscal, i.id_item_nota
  $$;

-- Whether a note of C100 has register C110 (its observation, situation, kind and model).
CREATE OR REPLACE FUNCTION korva_fis.efd_nota_com_c110(p_observacoes varchar, p_cod_sit varchar, p_tipo_nota char,
                                                       p_modelo varchar) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$
    SELECT nullif(btrim(p_observacoes), '') IS NOT NULL
       AND p_cod_sit NOT IN ('02', '03', '04', '05')
       AND NOT (p_tipo_nota = 'S' AND coalesce(p_modelo, ' ') = '65')
  $$;

DROP FUNCTION IF EXISTS korva_fis.efd_notas_c110(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_notas_c110(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                    p_escopo numeric DEFAULT 1)
  RETURNS TABLE (id_nota_fiscal integer, tipo_nota char(1), modelo varchar, origem varchar, observacoes varchar)
  LANGUAGE sql STABLE
  AS $$
    SELECT n.id_nota_fiscal, n.tipo_nota, n.modelo, n.origem, n.observacoes
      FROM korva_fis.efd_notas_c100(p_codigo_empresa, p_data_inicial, p_data_final, p_escopo) n
     WHERE korva_fis.efd_nota_com_c110(n.observacoes, n.cod_sit, n.tipo_nota, n.modelo)
  $$;

-- The notes of C100 of the session's run, listed once per run (korva_fis.temp_notas_c100_sessao,
-- schema 445): the view korva_fis.temp_notas_c100 shows, takes and deletes only the session's rows (the
-- session computed once per statement), korva_fis.temp_notas_c110 those with register C110.
-- korva_fis.limpa_temp_notas_c100() empties them and drops the rows of sessions that have ended;
-- korva_fis.analisa_temp_notas_c100() refreshes the planner's statistics once they are filled.
CREATE OR REPLACE VIEW korva_fis.temp_notas_c100 AS
  SELECT sessao, id_nota_fiscal, tipo_nota, modelo, cod_sit, data_emissao, emissao_propria, id_entidade, uf,
         uf_empresa, origem, observacoes, situacao_nfe
    FROM korva_fis.temp_notas_c100_sessao
   WHERE sessao = (SELECT korva.sessao_banco())
  WITH CHECK OPTION;
GRANT SELECT, INSERT, UPDATE, DELETE ON korva_fis.temp_notas_c100 TO "KORVA_USER";

CREATE OR REPLACE VIEW korva_fis.temp_notas_c110 AS
  SELECT n.id_nota_fiscal, n.tipo_nota, n.modelo, n.origem, n.observacoes
    FROM korva_fis.temp_notas_c100 n
   WHERE korva_fis.efd_nota_com_c110(n.observacoes, n.cod_sit, n.tipo_nota, n.modelo);
GRANT SELECT ON korva_fis.temp_notas_c110 TO "KORVA_USER";

CREATE OR REPLACE FUNCTION korva_fis.limpa_temp_notas_c100() RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog
  AS $$
DECLARE
  atual text := korva.sessao_banco();
  ativas text[] := korva.sessoes_ativas();
  n integer;
BEGIN
  DELETE FROM korva_fis.temp_notas_c100_sessao t
   WHERE t.sessao = atual OR NOT (t.sessao = ANY (ativas));
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END $$;

CREATE OR REPLACE FUNCTION korva_fis.analisa_temp_notas_c100() RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog
  AS $$
BEGIN
  ANALYZE korva_fis.temp_notas_c100_sessao;
END $$;
