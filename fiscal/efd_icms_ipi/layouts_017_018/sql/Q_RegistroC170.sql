-- Register C170: the flagged items of a note with a quantity above 0, main products only, numbered
-- from 1 in the order of their item numbers. COD_ITEM the product code, for an input item without one
-- "M" + the material code (as in register 0200); DESCR_COMPL without line breaks, tabs and accents;
-- QTD truncated to three decimals and written with five; VL_ITEM the item's total, plus its freight
-- for outputs; the tax amounts rounded (not truncated) to two decimals, the PIS and COFINS rates to
-- four; COD_NAT the CFOP. The descriptions of products and materials are cleaned once each (OFFSET 0
-- keeps the planner from cleaning them again for every item). The columns after VL_ABAT_NT are read by the run: the note, the item's key
-- (note and item, in the order of the lines) and the model.
SELECT 'C170' AS reg,
       CAST(row_number() OVER (PARTITION BY i.id_nota_fiscal ORDER BY coalesce(i.numero_item, 0), i.id_item_nota) AS varchar)
         AS num_item,
       coalesce(i.codigo_produto, 'M' || i.codigo_material) AS cod_item,
       coalesce(nullif(btrim(coalesce(p.descricao, m.nome, korva.retira_espacos(korva.retira_acentos(
                  translate(i.descricao, chr(9) || chr(10) || chr(13), '   '))))), ''), ' ')
         AS descr_compl,
       korva.efd_quantidade(i.quantidade) AS qtd,
       coalesce(i.unidade, 'UN') AS unid,
       korva.efd_valor(i.valor_total_produtos + CASE WHEN i.tipo_nota = 'S' THEN i.valor_frete ELSE 0 END) AS vl_item,
       korva.efd_valor(i.valor_desconto) AS vl_desc,
       '0' AS ind_mov,
       lpad(CAST(coalesce(i.cst_icms, 0) AS varchar), 3, '0') AS cst_icms,
       lpad(CAST(i.cfop AS varchar), 4, '0') AS cfop,
       lpad(CAST(i.cfop AS varchar), 4, '0') AS cod_nat,
       korva.efd_arredondado(i.base_calculo_icms, 2) AS vl_bc_icms,
       korva.efd_arredondado(i.aliquota_icms, 2) AS aliq_icms,
       korva.efd_arredondado(i.valor_icms, 2) AS vl_icms,
       korva.efd_arredondado(i.base_calculo_icms_st, 2) AS vl_bc_icms_st,
       korva.efd_arredondado(i.aliquota_icms_st, 2) AS aliq_st,
       korva.efd_arredondado(CASE WHEN i.base_calculo_icms_st = 0 THEN 0 ELSE i.valor_icms_st END, 2) AS vl_icms_st,
       '0' AS ind_apur,
       coalesce(lpad(CAST(i.cst_ipi AS varchar), 2, '0'), ' ') AS cst_ipi,
       ' ' AS cod_enq,
       korva.efd_arredondado(i.base_calculo_ipi, 2) AS vl_bc_ipi,
       korva.efd_arredondado(i.aliquota_ipi, 2) AS aliq_ipi,
       korva.efd_arredondado(i.vlr_ipi_item, 2) AS vl_ipi,
       coalesce(i.cst_pis, ' ') AS cst_pis,
       korva.efd_arredondado(i.base_calculo_pis, 2) AS vl_bc_pis,
       korva.efd_arredondado(i.aliquota_pis, 4) AS aliq_pis,
       ' ' AS quant_bc_pis,
       ' ' AS aliq_pis_quant,
       korva.efd_arredondado(i.valor_pis, 2) AS vl_pis,
       coalesce(i.cst_cofins, ' ') AS cst_cofins,
       korva.efd_arredondado(i.base_calculo_cofins, 2) AS vl_bc_cofins,
       korva.efd_arredondado(i.aliquota_cofins, 4) AS aliq_cofins,
       ' ' AS quant_bc_cofins,
       ' ' AS aliq_cofins_quant,
       korva.efd_arredondado(i.valor_cofins, 2) AS vl_cofins,
       coalesce(i.cod_cta_item, ' ') AS cod_cta,
       '0,00' AS vl_abat_nt,
       i.id_nota_fiscal,
       lpad(CAST(i.id_nota_fiscal AS varchar), 10, '0') || lpad(CAST(coalesce(i.numero_item, 0) AS varchar), 6, '0')
         || lpad(CAST(i.id_item_nota AS varchar), 10, '0') AS chave_item,
       i.id_item_nota,
       CASE WHEN i.modelo IN ('01', '1B', '04', '55', '65') THEN i.modelo ELSE '55' END AS cod_mod
  FROM korva_fis.v_item_nota_efd i
  LEFT JOIN (SELECT p.codigo_produto, p.principal,
                    korva.retira_espacos(korva.retira_acentos(
                      translate(p.descricao, chr(9) || chr(10) || chr(13), '   '))) AS descricao
               FROM korva_ven.produto p
             OFFSET 0) p ON p.codigo_produto = i.codigo_produto
  LEFT JOIN (SELECT m.codigo_material,
                    korva.retira_espacos(korva.retira_acentos(
                      translate(m.nome, chr(9) || chr(10) || chr(13), '   '))) AS nome
               FROM korva_mat.material m
             OFFSET 0) m ON m.codigo_material = i.codigo_material
 WHERE i.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                    CAST(:escopo_empresas AS integer)))
   AND i.registro_efd = 'C100'
   AND i.data_periodo BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND coalesce(i.cod_sit, '00') NOT IN ('02', '03', '04', '05')
   AND i.geraregistroitem = 1
   AND i.quantidade > 0
   AND coalesce(p.principal, 1) = 1
 ORDER BY i.id_nota_fiscal, coalesce(i.numero_item, 0), i.id_item_nota
