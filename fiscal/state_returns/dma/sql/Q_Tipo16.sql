-- DMA record 16: ICMS-ST of the month per state registration, entries by the later of their two dates,
-- exits by their issue date.
WITH mes AS (
  SELECT make_date(CAST(:ano AS integer), CAST(:mes AS integer), 1) AS inicio
),
linhas AS (
  SELECT ed.inscricao_estadual,
         CASE WHEN coalesce(n.situacao_nfe, ' ') IN ('C', 'G') THEN 0 ELSE n.valor_icms_st END AS antecipacao,
         0 AS retencao
    FROM mes m, korva_fis.v_nota_entrada_icms n
    JOIN korva_fis.empresa ed ON ed.codigo_empresa = n.codigo_empresa
   WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
     AND date_trunc('month', greatest(n.data_saida_entrada, n.data_emissao))::date = m.inicio
     AND coalesce(n.valor_icms_st, 0) > 0
  UNION ALL
  SELECT ed.inscricao_estadual, 0,
         CASE WHEN coalesce(n.situacao_nfe, ' ') IN ('C', 'R') THEN 0 ELSE n.valor_icms_st END
    FROM mes m, korva_fis.v_nota_saida_icms n
    JOIN korva_fis.empresa ed ON ed.codigo_empresa = n.codigo_empresa
   WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
     AND date_trunc('month', n.data_emissao)::date = m.inicio
     AND coalesce(n.valor_icms_st, 0) > 0
)
SELECT '16' AS tipo_registro,
       CAST(:ano AS integer) AS ano_referencia,
       CAST(:mes AS integer) AS mes_referencia,
       l.inscricao_estadual,
       sum(l.antecipacao) AS icms_st_antecipacao,
       sum(l.retencao) AS icms_st_retencao,
       0 AS icms_import_ind,
       0 AS icms_import_imob,
       0 AS valor_indeferimento,
       0 AS imposto_recolhido
  FROM linhas l
 GROUP BY l.inscricao_estadual
 ORDER BY korva.so_numero(l.inscricao_estadual)
