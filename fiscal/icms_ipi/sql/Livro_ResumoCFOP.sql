-- The printed ICMS or IPI book (:IPI 0 or 1): the entries (:SAIDAS 0) or the outputs (:SAIDAS 1, cancelled
-- and denied notes left out) of the company group by CFOP, with the subtotals of the CFOPs from the state
-- (1 or 5), other states (2 or 6) and abroad (3 or 7) and the totals on every row. The IPI book carries no
-- ST, IPI or DIFAL amounts of its own.
WITH grupo AS (
  SELECT g.codigo_empresa
    FROM korva_fis.empresa g
   WHERE trim(g.cgc) = (SELECT trim(x.cgc) FROM korva_fis.empresa x WHERE x.codigo_empresa = :CODIGO_EMPRESA)
), notas AS (
  SELECT n.cfop, n.valor_contabil, n.base_calculo_icms, n.valor_icms, n.valor_icms_isentas, n.valor_icms_outras,
         n.valor_icms_st, n.vlr_ipi_item, n.base_calculo_ipi, n.valor_ipi_isentas, n.valor_ipi_outras,
         coalesce(n.valor_icms_inter_uf_destino, 0) + coalesce(n.valor_icms_inter_uf_rem, 0) AS difal
    FROM korva_fis.v_nota_entrada_icms n
   WHERE CAST(:SAIDAS AS integer) = 0
     AND n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND n.data_saida_entrada BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
     AND n.cfop IS NOT NULL
  UNION ALL
  SELECT n.cfop, n.valor_contabil, n.base_calculo_icms, n.valor_icms, n.valor_icms_isentas, n.valor_icms_outras,
         n.valor_icms_st, n.vlr_ipi_item, n.base_calculo_ipi, n.valor_ipi_isentas, n.valor_ipi_outras,
         coalesce(n.vlr_icms_inter_uf_destino_tot, 0) + coalesce(n.vr_icms_inter_uf_rem_tot, 0) AS difal
    FROM korva_fis.v_nota_saida_icms n
   WHERE CAST(:SAIDAS AS integer) = 1
     AND n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND n.data_emissao BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
     AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')
     AND n.cfop IS NOT NULL
), linhas AS (
  SELECT n.cfop,
         coalesce(sum(n.valor_contabil), 0) AS valor_contabil,
         coalesce(sum(CASE WHEN CAST(:IPI AS integer) = 1 THEN n.base_calculo_ipi ELSE n.base_calculo_icms END), 0) AS base_calculo,
         coalesce(sum(CASE WHEN CAST(:IPI AS integer) = 1 THEN n.vlr_ipi_item ELSE n.valor_icms END), 0) AS valor,
         coalesce(sum(CASE WHEN CAST(:IPI AS integer) = 1 THEN n.valor_ipi_isentas ELSE n.valor_icms_isentas END), 0) AS valor_isentas,
         coalesce(sum(CASE WHEN CAST(:IPI AS integer) = 1 THEN n.valor_ipi_outras ELSE n.valor_icms_outras END), 0) AS valor_outras,
         coalesce(sum(CASE WHEN CAST(:IPI AS integer) = 1 THEN 0 ELSE n.valor_icms_st END), 0) AS valor_st,
         coalesce(sum(CASE WHEN CAST(:IPI AS integer) = 1 THEN 0 ELSE n.vlr_ipi_item END), 0) AS valor_ipi,
         coalesce(sum(CASE WHEN CAST(:IPI AS integer) = 1 THEN 0 ELSE n.difal END), 0) AS valor_difal
    FROM notas n
   GROUP BY n.cfop
), faixas AS (
  SELECT CASE WHEN CAST(:SAIDAS AS integer) = 1 THEN '5' ELSE '1' END AS dentro,
         CASE WHEN CAST(:SAIDAS AS integer) = 1 THEN '6' ELSE '2' END AS fora,
         CASE WHEN CAST(:SAIDAS AS integer) = 1 THEN '7' ELSE '3' END AS exterior
), subtotais AS (
  SELECT
         coalesce(sum(l.valor_contabil) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.dentro), 0) AS valor_contabil_dentro,
         coalesce(sum(l.base_calculo) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.dentro), 0) AS base_calculo_dentro,
         coalesce(sum(l.valor) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.dentro), 0) AS valor_dentro,
         coalesce(sum(l.valor_isentas) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.dentro), 0) AS valor_isentas_dentro,
         coalesce(sum(l.valor_outras) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.dentro), 0) AS valor_outras_dentro,
         coalesce(sum(l.valor_st) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.dentro), 0) AS valor_st_dentro,
         coalesce(sum(l.valor_ipi) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.dentro), 0) AS valor_ipi_dentro,
         coalesce(sum(l.valor_difal) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.dentro), 0) AS valor_difal_dentro,
         coalesce(sum(l.valor_contabil) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.fora), 0) AS valor_contabil_fora,
         coalesce(sum(l.base_calculo) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.fora), 0) AS base_calculo_fora,
         coalesce(sum(l.valor) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.fora), 0) AS valor_fora,
         coalesce(sum(l.valor_isentas) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.fora), 0) AS valor_isentas_fora,
         coalesce(sum(l.valor_outras) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.fora), 0) AS valor_outras_fora,
         coalesce(sum(l.valor_st) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.fora), 0) AS valor_st_fora,
         coalesce(sum(l.valor_ipi) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.fora), 0) AS valor_ipi_fora,
         coalesce(sum(l.valor_difal) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.fora), 0) AS valor_difal_fora,
         coalesce(sum(l.valor_contabil) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.exterior), 0) AS valor_contabil_exterior,
         coalesce(sum(l.base_calculo) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.exterior), 0) AS base_calculo_exterior,
         coalesce(sum(l.valor) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.exterior), 0) AS valor_exterior,
         coalesce(sum(l.valor_isentas) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.exterior), 0) AS valor_isentas_exterior,
         coalesce(sum(l.valor_outras) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.exterior), 0) AS valor_outras_exterior,
         coalesce(sum(l.valor_st) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.exterior), 0) AS valor_st_exterior,
         coalesce(sum(l.valor_ipi) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.exterior), 0) AS valor_ipi_exterior,
         coalesce(sum(l.valor_difal) FILTER (WHERE left(CAST(l.cfop AS varchar), 1) = f.exterior), 0) AS valor_difal_exterior,
         coalesce(sum(l.valor_contabil), 0) AS valor_contabil_total,
         coalesce(sum(l.base_calculo), 0) AS base_calculo_total,
         coalesce(sum(l.valor), 0) AS valor_total,
         coalesce(sum(l.valor_isentas), 0) AS valor_isentas_total,
         coalesce(sum(l.valor_outras), 0) AS valor_outras_total,
         coalesce(sum(l.valor_st), 0) AS valor_st_total,
         coalesce(sum(l.valor_ipi), 0) AS valor_ipi_total,
         coalesce(sum(l.valor_difal), 0) AS valor_difal_total
    FROM linhas l CROSS JOIN faixas f
)
SELECT l.*, s.*
  FROM linhas l CROSS JOIN subtotais s
 ORDER BY l.cfop
