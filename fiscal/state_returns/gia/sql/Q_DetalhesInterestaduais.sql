-- Nova GIA record 14: the interstate lines of record 10 per integer CFOP and state GIA code, merged under
-- their record 10 line by the CFOP; exits carry their record 18 count (leiaute_0210 0: the company's
-- own notes, as record 10).
SELECT '14' AS cr_detalhes_interestaduais,
       l.cfop,
       l.cfop::text || l.codigo_uf_gia AS chave_14,
       l.codigo_uf_gia AS uf,
       sum(l.valor_contabil) AS valor_contabil_1,
       sum(l.base_calculo_icms) AS base_calculo_1,
       0 AS valor_contabil_2,
       0 AS base_calculo_2,
       sum(l.valor_icms) AS impostos,
       sum(CASE WHEN l.movimento = 'E' THEN l.valor_icms_outras - l.valor_ipi_outras_gia
                ELSE l.valor_icms_outras END) AS outras,
       sum(CASE WHEN l.movimento = 'S' THEN l.valor_icms_st ELSE 0 END) AS icms_cobrado_st,
       0 AS petroleo_energia,
       sum(CASE WHEN l.movimento = 'E' THEN l.valor_icms_st ELSE 0 END) AS outros_produtos,
       CASE WHEN l.movimento = 'S' AND coalesce(max(z.n), 0) > 0 THEN '1' ELSE '0' END AS benef,
       CASE WHEN l.movimento = 'S' THEN coalesce(max(z.n), 0) ELSE 0 END AS quantidade_18
  FROM korva_fis.gia_linhas_cfop(:codigo_empresa, CAST(:data_inicial AS date), CAST(:data_final AS date), CAST(:leiaute_0210 AS integer)) l
  LEFT JOIN (SELECT v.cfop, v.codigo_uf_gia, count(*) AS n
               FROM korva_fis.gia_vendas_zfm(:codigo_empresa, CAST(:data_inicial AS date), CAST(:data_final AS date), CAST(:leiaute_0210 AS integer)) v
              GROUP BY v.cfop, v.codigo_uf_gia) z
    ON z.cfop = l.cfop AND z.codigo_uf_gia = l.codigo_uf_gia
 WHERE l.interestadual = 1
 GROUP BY l.movimento, l.cfop, l.codigo_uf_gia
 ORDER BY l.cfop, l.codigo_uf_gia
