-- Record 23 (quadro 02): the exits of the company group issued in the month (after December 2002),
-- CFOPs 1602 and 5602 left out; summed per note, then per CFOP and company.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:CODIGO_EMPRESA AS integer)) AS codigo_empresa),
     mes AS (SELECT make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) AS ini,
                    CAST(make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) + interval '1 month'
                         - interval '1 day' AS date) AS fim),
     notas AS (SELECT n.codigo_empresa, n.id_nota_fiscal, n.cfop, sum(n.valor_contabil) AS valor_contabil,
                      sum(n.base_calculo_icms) AS base_calculo, sum(n.valor_icms) AS imposto,
                      sum(n.valor_icms_isentas) AS isentas, sum(n.valor_icms_outras) AS outras
                 FROM korva_fis.v_nota_saida_icms n
                 CROSS JOIN mes
                WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
                  AND n.data_emissao BETWEEN mes.ini AND mes.fim
                  AND n.data_emissao > DATE '2002-12-31'
                  AND n.cfop IS NOT NULL AND n.cfop NOT IN (1602, 5602)
                  AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
                  AND coalesce(n.isenta_valor_contabil, 0) <> 1
                GROUP BY n.codigo_empresa, n.id_nota_fiscal, n.cfop)
SELECT '23' AS tipo_registro, '02' AS quadro,
       CAST(left(CAST(cfop AS text), 4) AS integer) AS codigo_natureza_operacao,
       sum(valor_contabil) AS valor_contabil, sum(base_calculo) AS base_calculo, sum(imposto) AS imposto,
       sum(isentas) AS isentas, sum(outras) AS outras
  FROM notas
 GROUP BY cfop, codigo_empresa
 ORDER BY cfop, codigo_empresa
