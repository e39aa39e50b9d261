-- Record 24 (quadro 03): the totals of entries (items 010 to 050: the entries of record 22 with their
-- materials-module note, any CFOP) and of exits (060 to 100: those of record 23). Per entry note, the
-- other amounts are its own when above zero, else, for an own-issued note whose tax does not count,
-- its accounting value.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:CODIGO_EMPRESA AS integer)) AS codigo_empresa),
     mes AS (SELECT make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) AS ini,
                    CAST(make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) + interval '1 month'
                         - interval '1 day' AS date) AS fim),
     entradas AS (SELECT n.id_nota_fiscal,
                         max(CASE WHEN coalesce(n.origem, '') <> 'FE'
                                       OR korva_pec.imprime_imposto_livros(n.codigo_empresa) <> 0
                                       OR coalesce(n.imprime_nota_devolucao, 0) = 1 THEN 1 ELSE 0 END) AS conta_imposto,
                         sum(n.valor_contabil) AS valor_contabil, sum(n.base_calculo_icms) AS base_calculo,
                         sum(round(n.valor_icms, 2)) AS imposto, sum(n.valor_icms_isentas) AS isentas,
                         sum(n.valor_icms_outras) AS outras
                    FROM korva_fis.v_nota_entrada_icms n
                    CROSS JOIN mes
                    JOIN korva_mat.nota_entrada ne ON ne.id_nota_fiscal = n.id_nota_fiscal
                    LEFT JOIN korva_pec.propriedade_rural pr ON pr.id_propriedade_rural = ne.id_propriedade_rural
                    LEFT JOIN korva_fin.cep cp ON cp.cep = pr.cep
                    LEFT JOIN korva_fin.cidade ci ON ci.codigo_cidade = cp.codigo_cidade
                    JOIN korva_mat.estado es ON es.uf = coalesce(ci.uf, n.uf)
                   WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
                     AND greatest(n.data_saida_entrada, coalesce(n.data_emissao, n.data_saida_entrada))
                         BETWEEN mes.ini AND mes.fim
                     AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
                     AND coalesce(n.isenta_valor_contabil, 0) <> 1
                   GROUP BY n.id_nota_fiscal),
     saidas AS (SELECT sum(n.valor_contabil) AS valor_contabil, sum(n.base_calculo_icms) AS base_calculo,
                       sum(n.valor_icms) AS imposto, sum(n.valor_icms_isentas) AS isentas,
                       sum(n.valor_icms_outras) AS outras
                  FROM korva_fis.v_nota_saida_icms n
                  CROSS JOIN mes
                 WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
                   AND n.data_emissao BETWEEN mes.ini AND mes.fim
                   AND n.data_emissao > DATE '2002-12-31'
                   AND n.cfop IS NOT NULL AND n.cfop NOT IN (1602, 5602)
                   AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
                   AND coalesce(n.isenta_valor_contabil, 0) <> 1)
SELECT (SELECT sum(valor_contabil) FROM entradas) AS item_010,
       (SELECT sum(CASE WHEN conta_imposto = 1 THEN base_calculo ELSE 0 END) FROM entradas) AS item_020,
       (SELECT sum(CASE WHEN conta_imposto = 1 THEN imposto ELSE 0 END) FROM entradas) AS item_030,
       (SELECT sum(CASE WHEN conta_imposto = 1 THEN isentas ELSE 0 END) FROM entradas) AS item_040,
       (SELECT sum(CASE WHEN outras > 0 THEN outras WHEN conta_imposto = 0 THEN valor_contabil ELSE 0 END)
          FROM entradas) AS item_050,
       s.valor_contabil AS item_060, s.base_calculo AS item_070, s.imposto AS item_080, s.isentas AS item_090,
       s.outras AS item_100
  FROM saidas s
