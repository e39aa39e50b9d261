-- MT block ESTOQUE: book values of the stock per material class (the classes of the line's family for
-- the note's company or for every company) from the notes of the company group dated up to the
-- period's end: ini_ the lines before the period, fin_ all of them. Entries add, exits subtract; an
-- entry of the period adds VALOR_IPI_OUTRAS_GIA to "other" (leiaute_0210 0: VALOR_IPI_OUTRAS, as
-- before the period).
WITH n AS (
  SELECT e.codigo_empresa, e.codigo_material, e.data_saida_entrada::date AS data,
         coalesce(e.base_calculo_icms, 0) + coalesce(e.base_calculo_ipi, 0) AS trib,
         coalesce(e.valor_icms_isentas, 0) + coalesce(e.valor_ipi_isentas, 0) AS isen,
         coalesce(e.valor_icms_outras, 0)
           + CASE WHEN e.data_saida_entrada::date < CAST(:data_inicial AS date) OR :leiaute_0210 = 0
                  THEN coalesce(e.valor_ipi_outras, 0) ELSE coalesce(e.valor_ipi_outras_gia, 0) END AS outr
    FROM korva_fis.v_nota_entrada_icms e
   WHERE e.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:codigo_empresa, :leiaute_0210))
     AND e.data_saida_entrada::date <= CAST(:data_final AS date)
     AND coalesce(e.situacao_nfe, ' ') NOT IN ('C', 'G')
  UNION ALL
  SELECT s.codigo_empresa, s.codigo_material, s.data_emissao::date,
         -coalesce(s.base_calculo_icms, 0), -coalesce(s.valor_icms_isentas, 0), -coalesce(s.valor_icms_outras, 0)
    FROM korva_fis.v_nota_saida_icms s
   WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:codigo_empresa, :leiaute_0210))
     AND s.data_emissao::date <= CAST(:data_final AS date)
     AND coalesce(s.situacao_nfe, ' ') NOT IN ('C', 'G')
), l AS (
  SELECT g.tipo, n.*
    FROM n
    JOIN korva_mat.material m ON m.codigo_material = n.codigo_material
    JOIN korva_fis.classificacao_material_gia g
      ON g.codigo_familia = m.codigo_familia AND (g.codigo_empresa = n.codigo_empresa OR g.codigo_empresa IS NULL)
)
SELECT
       sum(l.trib) FILTER (WHERE l.tipo = 'PR' AND l.data < CAST(:data_inicial AS date)) AS ini_pr_trib,
       sum(l.isen) FILTER (WHERE l.tipo = 'PR' AND l.data < CAST(:data_inicial AS date)) AS ini_pr_isen,
       sum(l.outr) FILTER (WHERE l.tipo = 'PR' AND l.data < CAST(:data_inicial AS date)) AS ini_pr_outr,
       sum(l.trib) FILTER (WHERE l.tipo = 'ME' AND l.data < CAST(:data_inicial AS date)) AS ini_me_trib,
       sum(l.isen) FILTER (WHERE l.tipo = 'ME' AND l.data < CAST(:data_inicial AS date)) AS ini_me_isen,
       sum(l.outr) FILTER (WHERE l.tipo = 'ME' AND l.data < CAST(:data_inicial AS date)) AS ini_me_outr,
       sum(l.trib) FILTER (WHERE l.tipo = 'PA' AND l.data < CAST(:data_inicial AS date)) AS ini_pa_trib,
       sum(l.isen) FILTER (WHERE l.tipo = 'PA' AND l.data < CAST(:data_inicial AS date)) AS ini_pa_isen,
       sum(l.outr) FILTER (WHERE l.tipo = 'PA' AND l.data < CAST(:data_inicial AS date)) AS ini_pa_outr,
       sum(l.trib) FILTER (WHERE l.tipo = 'PE' AND l.data < CAST(:data_inicial AS date)) AS ini_pe_trib,
       sum(l.isen) FILTER (WHERE l.tipo = 'PE' AND l.data < CAST(:data_inicial AS date)) AS ini_pe_isen,
       sum(l.outr) FILTER (WHERE l.tipo = 'PE' AND l.data < CAST(:data_inicial AS date)) AS ini_pe_outr,
       sum(l.trib) FILTER (WHERE l.tipo = 'MC' AND l.data < CAST(:data_inicial AS date)) AS ini_mc_trib,
       sum(l.isen) FILTER (WHERE l.tipo = 'MC' AND l.data < CAST(:data_inicial AS date)) AS ini_mc_isen,
       sum(l.outr) FILTER (WHERE l.tipo = 'MC' AND l.data < CAST(:data_inicial AS date)) AS ini_mc_outr,
       sum(l.trib) FILTER (WHERE l.tipo = 'BA' AND l.data < CAST(:data_inicial AS date)) AS ini_ba_trib,
       sum(l.isen) FILTER (WHERE l.tipo = 'BA' AND l.data < CAST(:data_inicial AS date)) AS ini_ba_isen,
       sum(l.outr) FILTER (WHERE l.tipo = 'BA' AND l.data < CAST(:data_inicial AS date)) AS ini_ba_outr,
       sum(l.trib) FILTER (WHERE l.tipo = 'PR' AND true) AS fin_pr_trib,
       sum(l.isen) FILTER (WHERE l.tipo = 'PR' AND true) AS fin_pr_isen,
       sum(l.outr) FILTER (WHERE l.tipo = 'PR' AND true) AS fin_pr_outr,
       sum(l.trib) FILTER (WHERE l.tipo = 'ME' AND true) AS fin_me_trib,
       sum(l.isen) FILTER (WHERE l.tipo = 'ME' AND true) AS fin_me_isen,
       sum(l.outr) FILTER (WHERE l.tipo = 'ME' AND true) AS fin_me_outr,
       sum(l.trib) FILTER (WHERE l.tipo = 'PA' AND true) AS fin_pa_trib,
       sum(l.isen) FILTER (WHERE l.tipo = 'PA' AND true) AS fin_pa_isen,
       sum(l.outr) FILTER (WHERE l.tipo = 'PA' AND true) AS fin_pa_outr,
       sum(l.trib) FILTER (WHERE l.tipo = 'PE' AND true) AS fin_pe_trib,
       sum(l.isen) FILTER (WHERE l.tipo = 'PE' AND true) AS fin_pe_isen,
       sum(l.outr) FILTER (WHERE l.tipo = 'PE' AND true) AS fin_pe_outr,
       sum(l.trib) FILTER (WHERE l.tipo = 'MC' AND true) AS fin_mc_trib,
       sum(l.isen) FILTER (WHERE l.tipo = 'MC' AND true) AS fin_mc_isen,
       sum(l.outr) FILTER (WHERE l.tipo = 'MC' AND true) AS fin_mc_outr,
       sum(l.trib) FILTER (WHERE l.tipo = 'BA' AND true) AS fin_ba_trib,
       sum(l.isen) FILTER (WHERE l.tipo = 'BA' AND true) AS fin_ba_isen,
       sum(l.outr) FILTER (WHERE l.tipo = 'BA' AND true) AS fin_ba_outr
  FROM l
