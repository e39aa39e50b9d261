-- The printed IPI book: the entries of the company group by CFOP with the IPI amounts, subtotals by
-- 1, 2 and 3 and the totals on every row.
WITH grupo AS (
  SELECT g.codigo_empresa
    FROM korva_fis.empresa g
   WHERE trim(g.cgc) = (SELECT trim(x.cgc) FROM korva_fis.empresa x WHERE x.codigo_empresa = :CODIGO_EMPRESA)
), linhas AS (
  SELECT n.cfop,
         coalesce(sum(n.valor_contabil), 0) AS valor_contabil,
         coalesce(sum(n.base_calculo_ipi), 0) AS base_calculo,
         coalesce(sum(n.vlr_ipi_item), 0) AS valor,
         coalesce(sum(n.valor_ipi_isentas), 0) AS valor_isentas,
         coalesce(sum(n.valor_ipi_outras), 0) AS valor_outras,
         coalesce(sum(0), 0) AS valor_st,
         coalesce(sum(0), 0) AS valor_ipi,
         coalesce(sum(0), 0) AS valor_difal
    FROM korva_fis.v_nota_entrada_icms n
   WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND n.data_saida_entrada BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
     AND n.cfop IS NOT NULL
   GROUP BY n.cfop
), subtotais AS (
  SELECT
         coalesce(sum(l.valor_contabil) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '1'), 0) AS valor_contabil_dentro,
         coalesce(sum(l.base_calculo) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '1'), 0) AS base_calculo_dentro,
         coalesce(sum(l.valor) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '1'), 0) AS valor_dentro,
         coalesce(sum(l.valor_isentas) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '1'), 0) AS valor_isentas_dentro,
         coalesce(sum(l.valor_outras) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '1'), 0) AS valor_outras_dentro,
         coalesce(sum(l.valor_st) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '1'), 0) AS valor_st_dentro,
         coalesce(sum(l.valor_ipi) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '1'), 0) AS valor_ipi_dentro,
         coalesce(sum(l.valor_difal) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '1'), 0) AS valor_difal_dentro,
         coalesce(sum(l.valor_contabil) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '2'), 0) AS valor_contabil_fora,
         coalesce(sum(l.base_calculo) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '2'), 0) AS base_calculo_fora,
         coalesce(sum(l.valor) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '2'), 0) AS valor_fora,
         coalesce(sum(l.valor_isentas) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '2'), 0) AS valor_isentas_fora,
         coalesce(sum(l.valor_outras) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '2'), 0) AS valor_outras_fora,
         coalesce(sum(l.valor_st) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '2'), 0) AS valor_st_fora,
         coalesce(sum(l.valor_ipi) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '2'), 0) AS valor_ipi_fora,
         coalesce(sum(l.valor_difal) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '2'), 0) AS valor_difal_fora,
         coalesce(sum(l.valor_contabil) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '3'), 0) AS valor_contabil_exterior,
         coalesce(sum(l.base_calculo) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '3'), 0) AS base_calculo_exterior,
         coalesce(sum(l.valor) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '3'), 0) AS valor_exterior,
         coalesce(sum(l.valor_isentas) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '3'), 0) AS valor_isentas_exterior,
         coalesce(sum(l.valor_outras) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '3'), 0) AS valor_outras_exterior,
         coalesce(sum(l.valor_st) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '3'), 0) AS valor_st_exterior,
         coalesce(sum(l.valor_ipi) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '3'), 0) AS valor_ipi_exterior,
         coalesce(sum(l.valor_difal) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = '3'), 0) AS valor_difal_exterior,
         coalesce(sum(l.valor_contabil), 0) AS valor_contabil_total,
         coalesce(sum(l.base_calculo), 0) AS base_calculo_total,
         coalesce(sum(l.valor), 0) AS valor_total,
         coalesce(sum(l.valor_isentas), 0) AS valor_isentas_total,
         coalesce(sum(l.valor_outras), 0) AS valor_outras_total,
         coalesce(sum(l.valor_st), 0) AS valor_st_total,
         coalesce(sum(l.valor_ipi), 0) AS valor_ipi_total,
         coalesce(sum(l.valor_difal), 0) AS valor_difal_total
    FROM linhas l
)
SELECT l.*, s.*
  FROM linhas l CROSS JOIN subtotais s
 ORDER BY l.cfop
