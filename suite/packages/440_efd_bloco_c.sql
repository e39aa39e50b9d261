-- Number formats of the EFD ICMS/IPI block C registers.
--
-- korva.efd_valor(valor): the amount truncated to two decimals, with a decimal comma ('1234,56');
--   Null gives Null.
-- korva.efd_arredondado(valor, casas): the amount rounded to that many decimals (half away from zero),
--   written with all of them and a decimal comma.
-- korva.efd_quantidade(valor): a quantity truncated to three decimals and written with five ('2,12500').
-- Written through the numeric's own text (round and trunc give it exactly that many decimals), which
-- costs half of to_char's picture; STABLE so that the planner writes them into the queries that call them.

CREATE OR REPLACE FUNCTION korva.efd_valor(p_valor numeric) RETURNS varchar
  LANGUAGE sql STABLE PARALLEL SAFE
  AS $$ SELECT CAST(replace(CAST(trunc(p_valor, 2) AS text), '.', ',') AS varchar) $$;

CREATE OR REPLACE FUNCTION korva.efd_arredondado(p_valor numeric, p_casas integer) RETURNS varchar
  LANGUAGE sql STABLE PARALLEL SAFE
  AS $$ SELECT CAST(replace(CAST(round(p_valor, p_casas) AS text), '.', ',') AS varchar) $$;

CREATE OR REPLACE FUNCTION korva.efd_quantidade(p_valor numeric) RETURNS varchar
  LANGUAGE sql STABLE PARALLEL SAFE
  AS $$ SELECT CAST(replace(CAST(round(trunc(p_valor, 3), 5) AS text), '.', ',') AS varchar) $$;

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
CREATE OR REPLACE FUNCTION korva_fis.efd_notas_c100(p_codigo_empresa numeric, p_data_inicial date, p_data_final date)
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
     WHERE i.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa))
       AND i.registro_efd = 'C100'
       AND i.data_periodo BETWEEN p_data_inicial AND p_data_final
       AND coalesce(i.cod_sit, '00') NOT IN ('04', '05')
     ORDER BY i.id_nota_fiscal, i.id_item_nota
  $$;

CREATE OR REPLACE FUNCTION korva_fis.efd_notas_c110(p_codigo_empresa numeric, p_data_inicial date, p_data_final date)
  RETURNS TABLE (id_nota_fiscal integer, tipo_nota char(1), modelo varchar, origem varchar, observacoes varchar)
  LANGUAGE sql STABLE
  AS $$
    SELECT n.id_nota_fiscal, n.tipo_nota, n.modelo, n.origem, n.observacoes
      FROM korva_fis.efd_notas_c100(p_codigo_empresa, p_data_inicial, p_data_final) n
     WHERE nullif(btrim(n.observacoes), '') IS NOT NULL
       AND n.cod_sit NOT IN ('02', '03', '04', '05')
       AND NOT (n.tipo_nota = 'S' AND coalesce(n.modelo, ' ') = '65')
  $$;
