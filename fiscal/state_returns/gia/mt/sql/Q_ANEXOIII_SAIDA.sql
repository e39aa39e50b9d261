-- MT ANEXOIII, SAIDAS: interstate exits (CFOP between 6000 and 7000, not flagged
-- isenta_valor_contabil) of the period per state, the sales to non-taxpayers (6107, 6108, 6258, 6307,
-- 6357) apart.
SELECT CAST(CAST(est.codigo_uf_gia AS integer) AS text) AS codgufextendida,
       coalesce(sum(s.valor_contabil) FILTER (WHERE s.cfop IN (6107, 6108, 6258, 6307, 6357)), 0) AS valrcontabilnaocontribuinte,
       coalesce(sum(s.valor_contabil) FILTER (WHERE s.cfop NOT IN (6107, 6108, 6258, 6307, 6357)), 0) AS valrcontabilcontribuinte,
       coalesce(sum(s.base_calculo_icms) FILTER (WHERE s.cfop IN (6107, 6108, 6258, 6307, 6357)), 0) AS valrbasecalculonaocontribuinte,
       coalesce(sum(s.base_calculo_icms) FILTER (WHERE s.cfop NOT IN (6107, 6108, 6258, 6307, 6357)), 0) AS valrbasecalculocontribuinte,
       sum(s.valor_icms_outras) AS valroutras,
       sum(s.valor_icms_isentas) AS valrdemaisvalores
  FROM korva_fis.v_nota_saida_icms s
  JOIN korva_mat.estado est ON est.uf = s.uf
 WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:codigo_empresa, :leiaute_0210))
   AND s.data_emissao::date BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND coalesce(s.situacao_nfe, ' ') NOT IN ('C', 'G')
   AND coalesce(s.isenta_valor_contabil, 0) <> 1
   AND s.cfop > 6000 AND s.cfop < 7000
 GROUP BY est.codigo_uf_gia
 ORDER BY CAST(est.codigo_uf_gia AS integer)
