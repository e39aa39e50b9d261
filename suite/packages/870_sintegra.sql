-- korva.retira_espacos_enter(texto): the text without line breaks and tabs (each becomes a blank),
-- without blanks at either end. Null stays Null.
CREATE OR REPLACE FUNCTION korva.retira_espacos_enter(p_texto text) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $f$ SELECT CAST(btrim(translate(p_texto, E'\r\n\t', '   ')) AS varchar) $f$;

-- pkg_cte.ppl_inutilizacao_cte(empresa, data_inicial, data_final, tipo): the CT-e numbers the company
-- voided in the period (korva_fis.cte_inutilizacao created in it), one row per number of each voided
-- range (creation date, series, number); tipo 1 every voided number.
CREATE SCHEMA IF NOT EXISTS pkg_cte;
GRANT USAGE ON SCHEMA pkg_cte TO "KORVA_USER";
CREATE OR REPLACE FUNCTION pkg_cte.ppl_inutilizacao_cte(p_codigo_empresa integer, p_data_inicial date,
                                                        p_data_final date, p_tipo integer)
  RETURNS TABLE (data_criacao date, serie varchar, numero varchar)
  LANGUAGE sql STABLE
  AS $f$
    SELECT CAST(i.data_criacao AS date), i.serie, CAST(n AS varchar)
      FROM korva_fis.cte_inutilizacao i
     CROSS JOIN LATERAL generate_series(i.numero_inicial, i.numero_final) n
     WHERE i.codigo_empresa = p_codigo_empresa AND CAST(i.data_criacao AS date) BETWEEN p_data_inicial AND p_data_final
     ORDER BY 1, 2, n
  $f$;

-- korva_mat.estoque_atual(codigo_material, data, codigo_empresa): the material's stock at the end of
-- that day in the company's own warehouses (korva_mat.estoque_atual_almoxarifado of each).
CREATE OR REPLACE FUNCTION korva_mat.estoque_atual(p_codigo_material integer, p_data date, p_codigo_empresa integer)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $f$
    SELECT coalesce(sum(korva_mat.estoque_atual_almoxarifado(p_codigo_material, a.id_almoxarifado, p_data)), 0)
      FROM korva_mat.almoxarifado a
     WHERE a.codigo_empresa = p_codigo_empresa AND a.terceiros = 0
  $f$;
