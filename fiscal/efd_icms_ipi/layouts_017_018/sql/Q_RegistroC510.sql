-- Register C510, read in step with C500 by id_nota_fiscal: the items of the note with the item flag,
-- not of a note of situations '02' and '03', numbered from 1 in their order. COD_ITEM the product code,
-- for an input item without one "M" + the material code; COD_CLASS the item classification of the
-- product's material, else of the item's material; QTD truncated to three decimals; VL_ITEM the item's
-- total rounded to two decimals, the other amounts truncated; IND_REC 0; COD_PART the note's
-- participant; COD_CTA blank. id_nota_fiscal is read, never written.
SELECT 'C510' AS reg,
       CAST(row_number() OVER (PARTITION BY i.id_nota_fiscal ORDER BY i.numero_item, i.id_item_nota) AS varchar) AS num_item,
       coalesce(nullif(btrim(i.codigo_produto), ''), 'M' || CAST(i.codigo_material AS varchar)) AS cod_item,
       coalesce(nullif(btrim(coalesce(mp.codigo_classificacao_item, mi.codigo_classificacao_item)), ''), ' ') AS cod_class,
       replace(to_char(trunc(coalesce(i.quantidade, 0), 3), 'FM9999999999990.000'), '.', ',') AS qtd,
       coalesce(nullif(btrim(i.unidade), ''), ' ') AS unid,
       korva.efd_arredondado(coalesce(i.valor_total_produtos, 0), 2) AS vl_item,
       korva.efd_valor(coalesce(i.valor_desconto, 0)) AS vl_desc,
       lpad(CAST(coalesce(i.cst_icms, 0) AS varchar), 3, '0') AS cst_icms,
       lpad(CAST(i.cfop AS varchar), 4, '0') AS cfop,
       korva.efd_valor(coalesce(i.base_calculo_icms, 0)) AS vl_bc_icms,
       korva.efd_valor(coalesce(i.aliquota_icms, 0)) AS aliq_icms,
       korva.efd_valor(coalesce(i.valor_icms, 0)) AS vl_icms,
       korva.efd_valor(coalesce(i.base_calculo_icms_st, 0)) AS vl_bc_icms_st,
       korva.efd_valor(coalesce(i.aliquota_icms_st, 0)) AS aliq_st,
       korva.efd_valor(coalesce(i.valor_icms_st, 0)) AS vl_icms_st,
       '0' AS ind_rec,
       coalesce(CAST(i.id_entidade AS varchar), ' ') AS cod_part,
       korva.efd_valor(coalesce(i.valor_pis, 0)) AS vl_pis,
       korva.efd_valor(coalesce(i.valor_cofins, 0)) AS vl_cofins,
       ' ' AS cod_cta,
       i.id_nota_fiscal
  FROM korva_fis.v_item_nota_efd i
  JOIN korva_fis.efd_notas_c500(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) n
    ON n.id_nota_fiscal = i.id_nota_fiscal AND n.tipo_nota = i.tipo_nota
  LEFT JOIN korva_ven.produto p ON p.codigo_produto = i.codigo_produto
  LEFT JOIN korva_mat.material mp ON mp.codigo_material = p.codigo_material
  LEFT JOIN korva_mat.material mi ON mi.codigo_material = i.codigo_material
 WHERE i.geraregistroitem = 1
   AND coalesce(i.cod_sit, '00') NOT IN ('02', '03')
 ORDER BY i.id_nota_fiscal, i.numero_item, i.id_item_nota
