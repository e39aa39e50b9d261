-- Nova GIA record 10: totals per integer CFOP of the company group's notes (korva_fis.gia_linhas_cfop;
-- leiaute_0210 0: the company's own, korva_fis.gia_linhas_cfop of layout 0), with the number of its
-- record 14 lines and, on every row, the number of record 10 lines.
SELECT '10' AS cr_cfop,
       l.cfop,
       rpad(l.cfop::text, 6, '0') AS codigo_natureza_operacao,
       sum(l.valor_contabil) AS valor_contabil,
       sum(l.base_calculo_icms) AS base_calculo,
       sum(l.valor_icms) AS imposto,
       sum(l.valor_icms_isentas) AS isenta,
       sum(CASE WHEN l.movimento = 'S' THEN l.valor_icms_outras
                ELSE l.valor_icms_outras_gia - l.valor_ipi_outras_gia END) AS outras,
       0 AS imposto_retido_st,
       sum(l.valor_icms_st) AS imp_ret_substituto_st,
       sum(CASE WHEN l.movimento = 'E' THEN l.valor_icms_st_substituido ELSE 0 END) AS imp_ret_substituido,
       sum(l.vlr_ipi_item) AS outros_impostos,
       count(DISTINCT CASE WHEN l.interestadual = 1 THEN l.codigo_uf_gia END) AS quantidade_14,
       count(*) OVER () AS quantidade_linhas
  FROM korva_fis.gia_linhas_cfop(:codigo_empresa, CAST(:data_inicial AS date), CAST(:data_final AS date), CAST(:leiaute_0210 AS integer)) l
 GROUP BY l.cfop
 ORDER BY l.cfop
