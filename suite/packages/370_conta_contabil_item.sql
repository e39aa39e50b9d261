-- korva_fis.conta_contabil_item(nota, material): the ledger account of an entry item, the account of
-- korva_fis.conta_contabil whose classification is the item's cod_cta_item, for the note's company or,
-- when it has none, for the company whose branch it is (korva_fis.filial); null when none is found. The
-- note is the item's id_nota_fiscal, the material its codigo_material (the first such item of the note).
CREATE OR REPLACE FUNCTION korva_fis.conta_contabil_item(p_id_nota_fiscal numeric, p_codigo_material numeric)
  RETURNS varchar
  LANGUAGE sql STABLE
  AS $$
    SELECT c.conta
      FROM (SELECT e.codigo_empresa, e.cod_cta_item
              FROM korva_fis.v_nota_entrada_icms e
             WHERE e.id_nota_fiscal = p_id_nota_fiscal
               AND e.codigo_material = p_codigo_material
               AND e.cod_cta_item IS NOT NULL
             ORDER BY e.id_item_nota
             LIMIT 1) i
      JOIN korva_fis.conta_contabil c ON c.classificacao = i.cod_cta_item
     WHERE c.codigo_empresa = i.codigo_empresa
        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM korva_fis.filial f
                                 WHERE f.codigo_empresa_filial = i.codigo_empresa)
     ORDER BY (c.codigo_empresa = i.codigo_empresa) DESC, c.conta DESC
     LIMIT 1
  $$;
