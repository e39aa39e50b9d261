-- Register C890, read in step with C860 by chave_grupo: the items of the group's day of the company
-- group's CF-e of register C800 issued on the group's SAT equipment, not of situations '02' to '05',
-- grouped by CST, CFOP and ICMS rate. VL_OPR the sum of the accounting values rounded per item to two
-- decimals, VL_BC_ICMS and VL_ICMS the sums truncated, COD_OBS blank. chave_grupo is read, never
-- written.
WITH grupos AS (
  SELECT g.chave_grupo, g.nr_sat, g.data_emissao
    FROM korva_fis.efd_grupos_c860(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                   CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) g
), itens AS (
  SELECT v.*, CAST(coalesce(korva_fis.efd_sat_documento(v.id_nota_fiscal, v.id_pdv), '') AS varchar) AS nr_sat_doc
    FROM korva_fis.v_nota_saida_icms v
   WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                      CAST(:escopo_empresas AS integer)))
     AND v.registro_efd = 'C800'
     AND v.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
)
SELECT 'C890' AS reg,
       lpad(CAST(x.cst AS varchar), 3, '0') AS cst_icms,
       lpad(CAST(x.cfop AS varchar), 4, '0') AS cfop,
       korva.efd_valor(x.aliquota) AS aliq_icms,
       korva.efd_valor(x.opr) AS vl_opr,
       korva.efd_valor(x.base) AS vl_bc_icms,
       korva.efd_valor(x.icms) AS vl_icms,
       ' ' AS cod_obs,
       x.chave_grupo
  FROM (SELECT g.chave_grupo, coalesce(i.cst_icms, 0) AS cst, i.cfop, coalesce(i.aliquota_icms, 0) AS aliquota,
               sum(round(coalesce(i.valor_contabil, 0), 2)) AS opr, sum(coalesce(i.base_calculo_icms, 0)) AS base,
               sum(coalesce(i.valor_icms, 0)) AS icms
          FROM grupos g
          JOIN itens i ON i.data_emissao = g.data_emissao AND i.nr_sat_doc = g.nr_sat
         GROUP BY g.chave_grupo, coalesce(i.cst_icms, 0), i.cfop, coalesce(i.aliquota_icms, 0)) x
 ORDER BY x.chave_grupo COLLATE "C", x.cst, x.cfop, x.aliquota
