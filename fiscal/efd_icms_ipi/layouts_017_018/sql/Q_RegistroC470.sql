-- Register C470, read in step with C460 by chave_cupom: the coupon's items not of situations '02' to
-- '05' with a quantity above 0, in their order. COD_ITEM the product code, QTD truncated to three
-- decimals, QTD_CANC "000", VL_ITEM the accounting value rounded to two decimals, CST_ICMS three
-- digits, CFOP four, ALIQ_ICMS, VL_PIS and VL_COFINS truncated. chave_cupom is read, never written.
SELECT 'C470' AS reg,
       coalesce(nullif(btrim(v.codigo_produto), ''), 'M' || CAST(v.codigo_material AS varchar)) AS cod_item,
       replace(to_char(trunc(v.quantidade, 3), 'FM9999999999990.000'), '.', ',') AS qtd,
       '000' AS qtd_canc,
       coalesce(nullif(btrim(v.unidade), ''), ' ') AS unid,
       korva.efd_arredondado(coalesce(v.valor_contabil, 0), 2) AS vl_item,
       lpad(CAST(coalesce(v.cst_icms, 0) AS varchar), 3, '0') AS cst_icms,
       lpad(CAST(v.cfop AS varchar), 4, '0') AS cfop,
       korva.efd_valor(coalesce(v.aliquota_icms, 0)) AS aliq_icms,
       korva.efd_valor(coalesce(v.valor_pis, 0)) AS vl_pis,
       korva.efd_valor(coalesce(v.valor_cofins, 0)) AS vl_cofins,
       c.chave_cupom
  FROM (SELECT DISTINCT c.id_nota_fiscal,
               CAST(r.chave_reducao || lpad(CAST(coalesce(c.numero, 0) AS varchar), 18, '0')
                    || lpad(CAST(c.id_nota_fiscal AS varchar), 10, '0') AS varchar) AS chave_cupom
          FROM korva_fis.efd_reducoes_c405(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                           CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) r
          JOIN korva_fis.efd_cupons_c400(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                         CAST(:data_final AS date),
                                         CAST(:escopo_empresas AS integer)) c ON c.id_reducao_z = r.id_reducao_z) c
  JOIN korva_fis.v_nota_saida_icms v ON v.id_nota_fiscal = c.id_nota_fiscal
 WHERE coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
   AND v.quantidade > 0
 ORDER BY c.chave_cupom COLLATE "C", v.numero_item, v.id_item_nota
