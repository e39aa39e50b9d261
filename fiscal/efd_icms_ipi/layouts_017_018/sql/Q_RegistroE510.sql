-- Register E510: the IPI of the company group's C100 notes by CFOP and IPI CST: lines with an IPI
-- amount and rate above zero of notes neither cancelled nor denied, entries whose later date of entry
-- and issue lies in the period, outputs issued in it. VL_CONT_IPI sums the accounting value of every
-- line, so that two notes of the same total both count.
WITH linhas AS (
  SELECT s.cfop, s.cst_ipi, s.valor_contabil, s.base_calculo_ipi, s.vlr_ipi_item
    FROM korva_fis.v_nota_saida_icms s
   WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                      CAST(:escopo_empresas AS integer)))
     AND coalesce(s.registro_efd, 'C100') = 'C100'
     AND s.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(s.situacao_nfe, 'A') NOT IN ('C', 'G')
     AND coalesce(s.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND s.vlr_ipi_item > 0 AND s.aliquota_ipi > 0
  UNION ALL
  SELECT e.cfop, e.cst_ipi, e.valor_contabil, e.base_calculo_ipi, e.vlr_ipi_item
    FROM korva_fis.v_nota_entrada_icms e
   WHERE e.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                      CAST(:escopo_empresas AS integer)))
     AND coalesce(e.registro_efd, 'C100') = 'C100'
     AND greatest(e.data_saida_entrada, coalesce(e.data_emissao, e.data_saida_entrada))
         BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(e.situacao_nfe, 'A') NOT IN ('C', 'G')
     AND coalesce(e.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND e.vlr_ipi_item > 0 AND e.aliquota_ipi > 0
)
SELECT 'E510' AS reg,
       lpad(CAST(l.cfop AS varchar), 4, '0') AS cfop,
       lpad(CAST(coalesce(l.cst_ipi, 0) AS varchar), 2, '0') AS cst_ipi,
       korva.efd_numero(sum(l.valor_contabil)) AS vl_cont_ipi,
       korva.efd_numero(sum(l.base_calculo_ipi)) AS vl_bc_ipi,
       korva.efd_numero(sum(l.vlr_ipi_item)) AS vl_ipi,
       CAST(:id_apuracao_icms AS integer) AS id_apuracao_icms
  FROM linhas l
 GROUP BY l.cfop, coalesce(l.cst_ipi, 0)
 ORDER BY id_apuracao_icms, 2, 3
