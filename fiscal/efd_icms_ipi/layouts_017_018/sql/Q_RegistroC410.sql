-- Register C410, read in step with C405 by chave_reducao: the PIS and COFINS totals of the coupons the
-- reduction takes (korva_fis.efd_cupons_c400), of their items not of situations '02' to '05'; one line
-- per reduction with such coupons. chave_reducao is read, never written.
SELECT 'C410' AS reg,
       korva.efd_valor(sum(coalesce(v.valor_pis, 0))) AS vl_pis,
       korva.efd_valor(sum(coalesce(v.valor_cofins, 0))) AS vl_cofins,
       r.chave_reducao
  FROM korva_fis.efd_reducoes_c405(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                   CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) r
  JOIN korva_fis.efd_cupons_c400(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                 CAST(:data_final AS date),
                                 CAST(:escopo_empresas AS integer)) c ON c.id_reducao_z = r.id_reducao_z
  JOIN korva_fis.v_nota_saida_icms v ON v.id_nota_fiscal = c.id_nota_fiscal
 WHERE coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
 GROUP BY r.chave_reducao
 ORDER BY r.chave_reducao COLLATE "C"
