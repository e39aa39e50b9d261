-- Input notes of register D100 entered in the period by companies of the group with
-- GERAR_REGISTRO_D197 = 1, not of situations '02' to '05', with a book observation and an item with an ICMS
-- rate difference whose adjustment code is missing (neither the item's DIFAL code nor the entry
-- category's): SEQUENCIAL_NOTA_ENTRADA goes to scratch key 16, which the inconsistency report reads.
-- The company test first, so that a group without GERAR_REGISTRO_D197 reads no item line.
SELECT DISTINCT v.id_nota_fiscal AS sequencial_nota_entrada
  FROM korva_fis.v_nota_entrada_icms v
  JOIN korva_fis.empresa e ON e.codigo_empresa = v.codigo_empresa
  LEFT JOIN korva_mat.categoria_nota_entrada c ON c.id_categoria_nota_entrada = v.id_categoria_nota_entrada
 WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                    CAST(:escopo_empresas AS integer)))
   AND e.gerar_registro_d197 = 1
   AND v.registro_efd = 'D100'
   AND v.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
   AND v.diferencial_aliquota_icms > 0
   AND nullif(btrim(v.cod_ajuste_difal), '') IS NULL
   AND nullif(btrim(c.codigo_ajuste_dif_aliquota), '') IS NULL
   AND EXISTS (SELECT 1 FROM korva_fis.observacao_livro o WHERE o.id_nota_fiscal = v.id_nota_fiscal)
   AND EXISTS (SELECT 1 FROM korva_fis.empresa g
                WHERE g.gerar_registro_d197 = 1
                  AND g.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                                   CAST(:escopo_empresas AS integer))))
 ORDER BY 1
