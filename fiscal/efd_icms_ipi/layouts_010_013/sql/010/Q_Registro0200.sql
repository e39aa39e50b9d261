-- Register 0200, 12 fields up to ALIQ_ICMS: one line per item code of the period's item list
-- (korva_nfe.temp_itens_bloco0) but the lines that only the adjustments by document list (source 7),
-- in character order of the codes. Of the lines of an item the first (by source, then line) gives
-- what the product and the material leave open.
--   UNID_INV  the documents' unit of the item, else the product's, else the material's: no 0220
--             converts it
--   COD_GEN   the NCM's first two digits
-- The other fields as in the later layouts.
WITH itens AS (
  SELECT l.cod_item,
         (array_agg(l.codigo_material ORDER BY l.fonte, l.id_item_nota)
            FILTER (WHERE l.codigo_material IS NOT NULL))[1] AS material,
         (array_agg(l.descricao ORDER BY l.fonte, l.id_item_nota)
            FILTER (WHERE nullif(btrim(l.descricao), '') IS NOT NULL))[1] AS descricao,
         (array_agg(l.ncm ORDER BY l.fonte, l.id_item_nota)
            FILTER (WHERE nullif(btrim(l.ncm), '') IS NOT NULL))[1] AS ncm,
         (array_agg(l.unidade ORDER BY l.fonte, l.id_item_nota)
            FILTER (WHERE nullif(btrim(l.unidade), '') IS NOT NULL))[1] AS unidade,
         max(l.aliquota_icms) AS aliquota
    FROM korva_nfe.temp_itens_bloco0 l
   WHERE l.fonte <> 7
   GROUP BY l.cod_item
), campos AS (
  SELECT i.cod_item,
         m.codigo_material,
         substr(btrim(korva.retira_acentos(translate(coalesce(p.descricao, m.nome, i.descricao), E'\r\n\t', ''))),
                1, 250) AS descr_item,
         substr(korva.retira_espacos(p.codigo_barras), 1, 250) AS cod_barra,
         substr(btrim(coalesce(i.unidade, p.codigo_unidade_medida, m.codigo_unidade_medida)), 1, 6) AS unid_inv,
         coalesce(nullif(btrim(m.tipo_item_efd), ''), CASE WHEN p.codigo_produto IS NULL THEN '07' ELSE '04' END)
           AS tipo_item,
         nullif(lpad(translate(coalesce(nullif(btrim(i.ncm), ''), nullif(btrim(p.classificacao_fiscal), ''),
                                        nullif(btrim(m.classificacao_fiscal), '')), '. ', ''), 8, '0'),
                '99999999') AS ncm,
         coalesce(nullif(btrim(i.ncm), ''), nullif(btrim(p.classificacao_fiscal), ''),
                  nullif(btrim(m.classificacao_fiscal), '')) AS ncm_informado,
         m.ex_ipi, m.codigo_servico,
         coalesce(m.aliquota_icms_interna, i.aliquota) AS aliquota
    FROM itens i
    LEFT JOIN korva_ven.produto p ON p.codigo_produto = i.cod_item
    LEFT JOIN korva_mat.material m ON m.codigo_material = coalesce(p.codigo_material, i.material)
)
SELECT '0200' AS reg,
       c.cod_item,
       c.descr_item,
       coalesce(c.cod_barra, ' ') AS cod_barra,
       ' ' AS cod_ant_item,
       coalesce(c.unid_inv, ' ') AS unid_inv,
       c.tipo_item,
       CASE WHEN c.ncm IS NOT NULL THEN c.ncm
            WHEN c.ncm_informado IS NULL AND c.tipo_item NOT IN ('07', '08', '09', '10', '99')
            THEN substr(CASE WHEN c.codigo_material IS NOT NULL THEN 'I' || c.codigo_material
                             ELSE translate(korva.retira_acentos(c.descr_item), ' .', '') END, 1, 8)
            ELSE ' '
       END AS cod_ncm,
       coalesce(substr(c.ex_ipi, 1, 3), ' ') AS ex_ipi,
       coalesce(substr(c.ncm, 1, 2), ' ') AS cod_gen,
       coalesce(substr(c.codigo_servico, 1, 4), ' ') AS cod_lst,
       coalesce(replace(to_char(trunc(c.aliquota, 2), 'FM9999990.00'), '.', ','), ' ') AS aliq_icms
  FROM campos c
 ORDER BY c.cod_item COLLATE "C"
