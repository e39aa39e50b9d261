-- MT block ENTRADASSAIDAS: entries and exits of the company group in the period summed per CFOP.
WITH n AS (
  SELECT s.cfop, s.valor_contabil, s.base_calculo_icms, s.valor_icms, s.valor_icms_isentas, s.valor_icms_outras,
         s.base_calculo_ipi
    FROM korva_fis.v_nota_saida_icms s
   WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:codigo_empresa, :leiaute_0210))
     AND s.data_emissao::date BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(s.situacao_nfe, ' ') NOT IN ('C', 'G') AND s.cfop IS NOT NULL
  UNION ALL
  SELECT e.cfop, e.valor_contabil, e.base_calculo_icms, e.valor_icms, e.valor_icms_isentas, e.valor_icms_outras,
         e.base_calculo_ipi
    FROM korva_fis.v_nota_entrada_icms e
   WHERE e.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:codigo_empresa, :leiaute_0210))
     AND e.data_saida_entrada::date BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(e.situacao_nfe, ' ') NOT IN ('C', 'G') AND e.cfop IS NOT NULL
)
SELECT lpad(n.cfop::text, 4, '0') AS codgcfop,
       sum(n.valor_contabil) AS valrcontabil,
       sum(n.base_calculo_icms) AS valrbasecalculo,
       sum(n.valor_icms) AS valrimposto,
       sum(n.valor_icms_isentas) AS valrisentasnaotributadas,
       sum(n.valor_icms_outras) AS valroutras,
       sum(n.base_calculo_ipi) AS valripi
  FROM n
 GROUP BY 1
 ORDER BY 1
