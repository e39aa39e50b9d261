-- The inventory editor's rows: the saved inventory of a company (its code as text), period and data
-- base. VL_ITEM the saved total or, when empty, QTD times VL_UNIT rounded to cents; Tipo the ownership
-- label; nome_entidade_terceiro the name of the COD_PART entity.
SELECT i.id_inventario_efd, i.empresa, i.data_inicial, i.data_final, i.data_base, i.cod_item, i.descricao,
       i.unid, i.qtd, i.vl_unit,
       coalesce(i.vl_item, round(i.qtd * i.vl_unit, 2)) AS vl_item,
       CASE i.ind_prop WHEN 1 THEN 'Próprio Posse de Terceiro' WHEN 2 THEN 'Estoque de Terceiro' ELSE 'Próprio' END
         AS tipo,
       e.nome AS nome_entidade_terceiro
  FROM korva_fis.inventario_efd i
  LEFT JOIN korva_ven.entidade e
    ON CAST(e.id_entidade AS varchar) = btrim(i.cod_part)
 WHERE i.empresa = CAST(:empresa AS varchar)
   AND i.data_inicial = CAST(:data_inicial AS date)
   AND i.data_final = CAST(:data_final AS date)
   AND i.data_base = CAST(:data_base AS date)
