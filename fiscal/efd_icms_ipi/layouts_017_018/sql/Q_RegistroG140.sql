-- Register G140: the asset's entry item of a G130 document: NUM_ITEM the item's number, COD_ITEM its
-- product (else "M" and its material), QTD truncated to 3 decimals and written with 5, and the four
-- ICMS values of the G125 line. Read in step with G130 by the G125 line's ordem.
SELECT 'G140' AS reg,
       coalesce(CAST(v.numero_item AS varchar), '1') AS num_item,
       coalesce(v.codigo_produto, 'M' || v.codigo_material) AS cod_item,
       replace(to_char(trunc(coalesce(v.quantidade, 0), 3), 'FM9999999999990.00000'), '.', ',') AS qtd,
       coalesce(btrim(v.unidade), ' ') AS unid,
       replace(to_char(trunc(g.vl_imob_icms_op, 2), 'FM9999999999999990.00'), '.', ',') AS vl_icms_op_aplicado,
       replace(to_char(trunc(g.vl_imob_icms_st, 2), 'FM9999999999999990.00'), '.', ',') AS vl_icms_st_aplicado,
       replace(to_char(trunc(g.vl_imob_icms_frt, 2), 'FM9999999999999990.00'), '.', ',') AS vl_icms_frt_aplicado,
       replace(to_char(trunc(g.vl_imob_icms_dif, 2), 'FM9999999999999990.00'), '.', ',') AS vl_icms_dif_aplicado,
       g.ordem
  FROM korva_fis.efd_ciap_g125(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                               CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) g
  JOIN korva_fis.bem b ON b.id_bem = g.id_bem
  JOIN korva_fis.v_nota_entrada_icms v ON v.id_item_nota = b.sequencial_item_entrada
 WHERE g.tipo_mov IN ('SI', 'IM', 'IA', 'MC', 'AT', 'PE', 'OT')
   AND coalesce(v.registro_efd, 'C100') IN ('C100', 'C400', 'C500', 'D100', 'D500')
 ORDER BY g.ordem
