-- DMA record 09: exits to other states, per state registration and participant state; the ICMS-ST
-- withheld (the tax, not its base).
WITH mes AS (
  SELECT make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) AS inicio
)
SELECT '09' AS tipo_registro,
       CAST(:ano AS integer) AS ano_referencia,
       CAST(:mes AS integer) AS mes_referencia,
       ed.inscricao_estadual,
       n.uf,
       sum(CASE WHEN upper(coalesce(n.uf, '')) <> 'BA' THEN coalesce(n.valor_contabil, 0) ELSE 0 END) AS valor_contabil_nao_contr,
       sum(CASE WHEN upper(coalesce(n.uf, '')) = 'BA' THEN coalesce(n.valor_contabil, 0) ELSE 0 END) AS valor_contabil_contr,
       sum(CASE WHEN upper(coalesce(n.uf, '')) <> 'BA' THEN coalesce(n.base_calculo_icms, 0) ELSE 0 END)
         AS base_calculo_nao_contribuinte,
       sum(CASE WHEN upper(coalesce(n.uf, '')) = 'BA' THEN coalesce(n.base_calculo_icms, 0) ELSE 0 END)
         AS base_calculo_contribuinte,
       sum(coalesce(n.valor_icms_outras, 0)) AS outra,
       sum(coalesce(n.valor_icms_st, 0)) AS icms_st
  FROM mes m, korva_fis.v_nota_saida_icms n
  JOIN korva_fis.empresa ed ON ed.codigo_empresa = n.codigo_empresa
  JOIN korva_mat.estado est ON est.uf = n.uf
 WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
   AND date_trunc('month', n.data_emissao)::date = m.inicio
   AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
   AND coalesce(n.isenta_valor_contabil, 0) <> 1
   AND coalesce(est.codigo_regiao_uf, 'DE') <> 'DE'
 GROUP BY ed.inscricao_estadual, n.uf
 ORDER BY korva.so_numero(ed.inscricao_estadual), n.uf
