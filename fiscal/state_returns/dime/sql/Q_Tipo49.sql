-- Record 49 (quadro 49): the entries of the company group by state (the rural property's city's state
-- when the note names a property, else the note's), dated in the month by the later of entry and
-- issue; every row carries the grand totals (TOTAL_ columns) for the "TT" line. An "F" note whose tax
-- does not count (own-issue switch off, not a printed return note) has its base and exempt amounts at
-- zero and its accounting value as other amounts.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:CODIGO_EMPRESA AS integer)) AS codigo_empresa),
     mes AS (SELECT make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) AS ini,
                    CAST(make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) + interval '1 month'
                         - interval '1 day' AS date) AS fim),
     itens AS (SELECT CASE WHEN ne.id_propriedade_rural IS NOT NULL THEN coalesce(ci.uf, '') ELSE n.uf END AS uf,
                      coalesce(n.origem, '') = 'F' AND korva_pec.imprime_imposto_livros(n.codigo_empresa) = 0
                        AND coalesce(n.imprime_nota_devolucao, 0) = 0 AS excecao,
                      n.cfop, n.valor_contabil, n.base_calculo_icms, n.valor_icms_isentas, n.valor_icms_outras,
                      n.valor_icms_st
                 FROM korva_fis.v_nota_entrada_icms n
                 CROSS JOIN mes
                 JOIN korva_mat.nota_entrada ne ON ne.id_nota_fiscal = n.id_nota_fiscal
                 LEFT JOIN korva_pec.propriedade_rural pr ON pr.id_propriedade_rural = ne.id_propriedade_rural
                 LEFT JOIN korva_fin.cep cp ON cp.cep = pr.cep
                 LEFT JOIN korva_fin.cidade ci ON ci.codigo_cidade = cp.codigo_cidade
                WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
                  AND greatest(n.data_saida_entrada, coalesce(n.data_emissao, n.data_saida_entrada)) BETWEEN mes.ini AND mes.fim
                  AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
                  AND coalesce(n.isenta_valor_contabil, 0) <> 1),
     estados AS (SELECT uf,
                        sum(valor_contabil) AS valor_contabil,
                        sum(CASE WHEN excecao THEN 0 ELSE round(base_calculo_icms, 2) END) AS valor_base_calculo,
                        sum(CASE WHEN excecao THEN 0 ELSE round(valor_icms_isentas, 2) END)
                          + sum(CASE WHEN valor_icms_outras > 0 THEN round(valor_icms_outras, 2)
                                     WHEN excecao THEN round(valor_contabil, 2) ELSE 0 END) AS valor_outras,
                        sum(CASE WHEN cfop BETWEEN 1250 AND 1257 OR cfop BETWEEN 2250 AND 2257 OR cfop IN (3250, 3251)
                                      OR cfop BETWEEN 1651 AND 1653 OR cfop BETWEEN 1658 AND 1664
                                      OR cfop BETWEEN 2651 AND 2653 OR cfop BETWEEN 2658 AND 2664
                                 THEN valor_icms_st ELSE 0 END) AS valor_st_petr_energia,
                        sum(CASE WHEN cfop BETWEEN 1250 AND 1257 OR cfop BETWEEN 2250 AND 2257 OR cfop IN (3250, 3251)
                                      OR cfop BETWEEN 1651 AND 1653 OR cfop BETWEEN 1658 AND 1664
                                      OR cfop BETWEEN 2651 AND 2653 OR cfop BETWEEN 2658 AND 2664
                                 THEN 0 ELSE valor_icms_st END) AS valor_st_outros_prod
                   FROM itens
                  GROUP BY uf)
SELECT '49' AS tipo_registro, '49' AS quadro, uf AS sigla_estado, valor_contabil, valor_base_calculo, valor_outras,
       valor_st_petr_energia, valor_st_outros_prod,
       sum(valor_contabil) OVER () AS total_valor_contabil,
       sum(valor_base_calculo) OVER () AS total_valor_base_calculo,
       sum(valor_outras) OVER () AS total_valor_outras,
       sum(valor_st_petr_energia) OVER () AS total_valor_st_petr_energia,
       sum(valor_st_outros_prod) OVER () AS total_valor_st_outros_prod
  FROM estados
 ORDER BY uf
