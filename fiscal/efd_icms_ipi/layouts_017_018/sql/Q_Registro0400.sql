-- Register 0400: the CFOPs of the company group's input items entered in the period (C100, C400,
-- C500, D500) and output items issued in it (C100, C500, D100, D500), with the item flag and not of
-- situations '02' to '05', as four digits, with the name of the operation nature; by code.
-- The company group is one array, a plain condition of the lines' index read (no join per line).
WITH cfops AS (
  SELECT v.cfop
    FROM korva_fis.v_nota_entrada_icms v
   WHERE v.codigo_empresa = ANY (ARRAY(SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                               CAST(:escopo_empresas AS integer))))
     AND v.registro_efd IN ('C100', 'C400', 'C500', 'D500')
     AND v.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND v.geraregistroitem = 1
  UNION
  SELECT v.cfop
    FROM korva_fis.v_nota_saida_icms v
   WHERE v.codigo_empresa = ANY (ARRAY(SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                               CAST(:escopo_empresas AS integer))))
     AND v.registro_efd IN ('C100', 'C500', 'D100', 'D500')
     AND v.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND v.geraregistroitem = 1
)
SELECT '0400' AS reg,
       lpad(CAST(c.cfop AS varchar), 4, '0') AS cod_nat,
       coalesce(n.descricao, ' ') AS descr_nat
  FROM cfops c
  LEFT JOIN korva_mat.natureza_operacao n ON n.cfop = c.cfop
 WHERE c.cfop IS NOT NULL
 ORDER BY 2
