-- DIEF record 88-11: the group's entries by CFOP (booked in the period), then its exits (issued in
-- the period); notes of situation 'C' or 'G' left out.
SELECT '88' AS tipo_registro, '11' AS subtipo_registro, t.cfop,
       t.valor_contabil, t.base_calculo_icms, t.valor_icms, t.valor_icms_isentas, t.valor_icms_outras
  FROM (SELECT 1 AS ordem, n.cfop, sum(coalesce(n.valor_contabil, 0)) AS valor_contabil,
               sum(coalesce(n.base_calculo_icms, 0)) AS base_calculo_icms, sum(coalesce(n.valor_icms, 0)) AS valor_icms,
               sum(coalesce(n.valor_icms_isentas, 0)) AS valor_icms_isentas,
               sum(coalesce(n.valor_icms_outras, 0)) AS valor_icms_outras
          FROM korva_fis.v_nota_entrada_icms n
         WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
           AND n.data_saida_entrada BETWEEN :data_inicial AND :data_final
           AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
         GROUP BY n.cfop
        UNION ALL
        SELECT 2, n.cfop, sum(coalesce(n.valor_contabil, 0)), sum(coalesce(n.base_calculo_icms, 0)),
               sum(coalesce(n.valor_icms, 0)), sum(coalesce(n.valor_icms_isentas, 0)), sum(coalesce(n.valor_icms_outras, 0))
          FROM korva_fis.v_nota_saida_icms n
         WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
           AND n.data_emissao BETWEEN :data_inicial AND :data_final
           AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
         GROUP BY n.cfop) t
 ORDER BY t.ordem, t.cfop
