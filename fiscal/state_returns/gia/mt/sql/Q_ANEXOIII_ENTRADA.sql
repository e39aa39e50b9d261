-- MT ANEXOIII, ENTRADAS: interstate entries (CFOP between 2000 and 3000) of the period per state.
SELECT CAST(CAST(est.codigo_uf_gia AS integer) AS text) AS codgufextendida,
       sum(e.valor_contabil) AS valrcontabil,
       sum(e.base_calculo_icms) AS valrbasecalculo,
       sum(e.valor_icms_outras) AS valroutras,
       sum(e.valor_icms_isentas) AS valrdemaisvalores
  FROM korva_fis.v_nota_entrada_icms e
  JOIN korva_mat.estado est ON est.uf = e.uf
 WHERE e.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:codigo_empresa, :leiaute_0210))
   AND e.data_saida_entrada::date BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND coalesce(e.situacao_nfe, ' ') NOT IN ('C', 'G')
   AND e.cfop > 2000 AND e.cfop < 3000
 GROUP BY est.codigo_uf_gia
 ORDER BY CAST(est.codigo_uf_gia AS integer)
