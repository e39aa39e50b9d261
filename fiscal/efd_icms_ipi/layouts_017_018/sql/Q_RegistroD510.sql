-- Register D510: the item lines of an output communication document flagged for the item registers,
-- neither cancelled nor denied, of main products, numbered in their order: COD_CLASS the class of the
-- product's material, VL_ITEM the rounded total, IND_REC 0, COD_PART the line's participant.
SELECT 'D510' AS reg,
       CAST(row_number() OVER (PARTITION BY s.id_nota_fiscal ORDER BY s.numero_item, s.id_item_nota) AS varchar) AS num_item,
       coalesce(s.codigo_produto, ' ') AS cod_item,
       coalesce(nullif(btrim(m.codigo_classificacao_item), ''), ' ') AS cod_class,
       replace(to_char(trunc(coalesce(s.quantidade, 0), 3), 'FM9999999999990.000'), '.', ',') AS qtd,
       coalesce(s.unidade, ' ') AS unid,
       korva.efd_arredondado(coalesce(s.valor_total_produtos, 0), 2) AS vl_item,
       korva.efd_valor(coalesce(s.valor_desconto, 0)) AS vl_desc,
       lpad(CAST(coalesce(s.cst_icms, 0) AS varchar), 3, '0') AS cst_icms,
       lpad(CAST(s.cfop AS varchar), 4, '0') AS cfop,
       korva.efd_valor(coalesce(s.base_calculo_icms, 0)) AS vl_bc_icms,
       korva.efd_valor(coalesce(s.aliquota_icms, 0)) AS aliq_icms,
       korva.efd_valor(coalesce(s.valor_icms, 0)) AS vl_icms,
       korva.efd_valor(coalesce(s.base_calculo_icms_st, 0)) AS vl_bc_icms_uf,
       korva.efd_valor(coalesce(s.valor_icms_st, 0)) AS vl_icms_uf,
       '0' AS ind_rec,
       coalesce(CAST(s.id_entidade AS varchar), ' ') AS cod_part,
       korva.efd_valor(coalesce(s.valor_pis, 0)) AS vl_pis,
       korva.efd_valor(coalesce(s.valor_cofins, 0)) AS vl_cofins,
       ' ' AS cod_cta,
       s.id_nota_fiscal
  FROM korva_fis.efd_notas_d500(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                CAST(:escopo_empresas AS integer)) n
  JOIN korva_fis.v_nota_saida_icms s ON s.id_nota_fiscal = n.id_nota_fiscal
  JOIN korva_ven.produto p ON p.codigo_produto = s.codigo_produto AND p.principal = 1
  LEFT JOIN korva_mat.material m ON m.codigo_material = p.codigo_material
 WHERE n.tipo_nota = 'S'
   AND coalesce(s.geraregistroitem, 1) = 1
   AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')
 ORDER BY s.id_nota_fiscal, s.numero_item, s.id_item_nota
