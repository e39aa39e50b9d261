-- Output notes of register C400 of the company group issued in the period whose series matches the
-- series of no fiscal-printer equipment (korva_fin.pdv); each goes to scratch key 12 for the
-- inconsistency report.
SELECT DISTINCT v.id_nota_fiscal AS sequencial_nota_saida
  FROM korva_fis.v_nota_saida_icms v
 WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                    CAST(:escopo_empresas AS integer)))
   AND v.registro_efd = 'C400'
   AND v.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND NOT EXISTS (SELECT 1 FROM korva_fin.pdv p WHERE btrim(p.serie_nota) = btrim(v.serie))
 ORDER BY 1
