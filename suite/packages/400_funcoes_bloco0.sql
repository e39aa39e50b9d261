-- Functions the block 0 registers of the EFD ICMS/IPI file call in their SQL.
--
-- korva.retira_acentos(texto): the text with its accented Latin letters replaced by their plain
--   letters (á à â ã ä → a, ç → c, ñ → n, and the capitals alike; º → o, ª → a); every other
--   character stays. Null stays Null.
-- korva_fis.conta_tem_subcontas(codigo_empresa, classificacao): 1 when some other account of the
--   company's chart (korva_fis.conta_contabil) lies under the classification (its classification
--   starts with the given one followed by '.'), else 0: 0 is an analytic account, 1 a synthetic one.
-- korva_fis.nivel_conta(classificacao): the level of a classification, the number of its parts
--   separated by '.' ('1' level 1, '1.2.3.02' level 4); blanks at either end and a trailing '.' do
--   not count; Null or empty gives 0.
-- korva_mat.estoque_atual_almoxarifado(codigo_material, id_almoxarifado, data): the material's stock in
--   the warehouse at the end of that day, the latest balance of korva_mat.estoque dated on or before
--   it; 0 when there is none.

CREATE OR REPLACE FUNCTION korva.retira_acentos(p_texto text) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$
    SELECT CAST(translate(p_texto,
                          'áàâãäÁÀÂÃÄéèêëÉÈÊËíìîïÍÌÎÏóòôõöÓÒÔÕÖúùûüÚÙÛÜçÇñÑýÿÝºª',
                          'aaaaaAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyYoa') AS varchar)
  $$;

CREATE OR REPLACE FUNCTION korva_fis.conta_tem_subcontas(p_codigo_empresa numeric, p_classificacao text)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $$
    SELECT CASE WHEN EXISTS (
             SELECT 1
               FROM korva_fis.conta_contabil c
              WHERE c.codigo_empresa = p_codigo_empresa
                AND starts_with(btrim(c.classificacao), rtrim(btrim(p_classificacao), '.') || '.'))
           THEN 1 ELSE 0 END
  $$;

CREATE OR REPLACE FUNCTION korva_fis.nivel_conta(p_classificacao text) RETURNS integer
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$
    SELECT CASE WHEN coalesce(rtrim(btrim(p_classificacao), '.'), '') = '' THEN 0
                ELSE array_length(string_to_array(rtrim(btrim(p_classificacao), '.'), '.'), 1)
           END
  $$;

CREATE OR REPLACE FUNCTION korva_mat.estoque_atual_almoxarifado(
    p_codigo_material numeric, p_id_almoxarifado numeric, p_data timestamp)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce((SELECT e.quantidade
                       FROM korva_mat.estoque e
                      WHERE e.codigo_material = p_codigo_material
                        AND e.id_almoxarifado = p_id_almoxarifado
                        AND e.data <= p_data::date
                      ORDER BY e.data DESC
                      LIMIT 1), 0)
  $$;
