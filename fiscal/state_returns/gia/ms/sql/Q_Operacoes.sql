-- MS line 01: exits (not flagged isenta_valor_contabil) and entries of the period, summed per whole
-- CFOP, note state and ICMS rate; groups whose amounts add up to zero left out. leiaute_0210 1: the
-- company group and, for a note of a company of SP, only 1602 and 5602 left out; 0: the company alone
-- and 1602, 5602 and 5927 always left out.
WITH n AS (
  SELECT s.cfop, s.uf, coalesce(s.aliquota_icms, 0) AS aliquota, s.uf_empresa,
         s.valor_contabil, s.base_calculo_icms, s.valor_icms, s.valor_icms_isentas, s.valor_icms_outras,
         s.base_calculo_icms_st, s.valor_icms_st
    FROM korva_fis.v_nota_saida_icms s
   WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:codigo_empresa, :leiaute_0210))
     AND s.data_emissao::date BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(s.situacao_nfe, ' ') NOT IN ('C', 'G')
     AND coalesce(s.isenta_valor_contabil, 0) <> 1
     AND s.cfop IS NOT NULL
  UNION ALL
  SELECT e.cfop, e.uf, coalesce(e.aliquota_icms, 0), e.uf_empresa,
         e.valor_contabil, e.base_calculo_icms, e.valor_icms, e.valor_icms_isentas, e.valor_icms_outras,
         e.base_calculo_icms_st, e.valor_icms_st
    FROM korva_fis.v_nota_entrada_icms e
   WHERE e.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:codigo_empresa, :leiaute_0210))
     AND e.data_saida_entrada::date BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(e.situacao_nfe, ' ') NOT IN ('C', 'G')
     AND e.cfop IS NOT NULL
)
SELECT '01' AS gia_tiponumero,
       n.cfop AS cfop_codigo,
       round(n.aliquota, 2) AS cargatribliquida,
       n.uf AS uf_sigla,
       sum(n.valor_contabil) AS valorcontabil,
       sum(n.base_calculo_icms) AS basecalcintegral,
       sum(n.valor_icms) AS imposto,
       sum(n.valor_icms_isentas) AS isentanaotributada,
       sum(n.valor_icms_outras) AS outras,
       sum(n.base_calculo_icms_st) AS basecalcsubsttrib,
       sum(n.valor_icms_st) AS impostoretidosubsttrib
  FROM n
 WHERE CASE WHEN :leiaute_0210 = 1 AND n.uf_empresa = 'SP' THEN n.cfop NOT IN (1602, 5602)
            ELSE n.cfop NOT IN (1602, 5602, 5927) END
 GROUP BY n.cfop, n.uf, round(n.aliquota, 2)
HAVING coalesce(sum(n.valor_contabil), 0) + coalesce(sum(n.base_calculo_icms), 0) + coalesce(sum(n.valor_icms), 0)
       + coalesce(sum(n.valor_icms_isentas), 0) + coalesce(sum(n.valor_icms_outras), 0)
       + coalesce(sum(n.valor_icms_st), 0) <> 0
 ORDER BY n.cfop, n.uf COLLATE "C", round(n.aliquota, 2)
