-- Record 22 (quadro 01): the entries of the company group by CFOP and company, dated in the month by
-- the later of entry and issue; base and credited tax of an own-issued ("FE") note count only under
-- the own-issue switch or for a return note the company printed. The note's state: its rural
-- property's city, else its own; a state without a row drops the note.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:CODIGO_EMPRESA AS integer)) AS codigo_empresa),
     mes AS (SELECT make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) AS ini,
                    CAST(make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) + interval '1 month'
                         - interval '1 day' AS date) AS fim),
     notas AS (SELECT n.codigo_empresa, n.cfop, n.valor_contabil, n.valor_icms_isentas, n.valor_icms_outras,
                      CASE WHEN coalesce(n.origem, '') <> 'FE' OR korva_pec.imprime_imposto_livros(n.codigo_empresa) <> 0
                                OR coalesce(n.imprime_nota_devolucao, 0) = 1 THEN 1 ELSE 0 END AS conta_imposto,
                      n.base_calculo_icms, round(n.valor_icms, 2) AS valor_icms
                 FROM korva_fis.v_nota_entrada_icms n
                 CROSS JOIN mes
                 LEFT JOIN korva_mat.nota_entrada ne ON ne.id_nota_fiscal = n.id_nota_fiscal
                 LEFT JOIN korva_pec.propriedade_rural pr ON pr.id_propriedade_rural = ne.id_propriedade_rural
                 LEFT JOIN korva_fin.cep cp ON cp.cep = pr.cep
                 LEFT JOIN korva_fin.cidade ci ON ci.codigo_cidade = cp.codigo_cidade
                 JOIN korva_mat.estado es ON es.uf = coalesce(ci.uf, n.uf)
                WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
                  AND n.cfop IS NOT NULL
                  AND greatest(n.data_saida_entrada, coalesce(n.data_emissao, n.data_saida_entrada)) BETWEEN mes.ini AND mes.fim
                  AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
                  AND coalesce(n.isenta_valor_contabil, 0) <> 1)
SELECT '22' AS tipo_registro, '01' AS quadro,
       CAST(left(CAST(cfop AS text), 4) AS integer) AS codigo_natureza_operacao,
       sum(valor_contabil) AS valor_contabil,
       sum(CASE WHEN conta_imposto = 1 THEN base_calculo_icms ELSE 0 END) AS base_calculo,
       sum(CASE WHEN conta_imposto = 1 THEN valor_icms ELSE 0 END) AS imposto,
       sum(valor_icms_isentas) AS isentas, sum(valor_icms_outras) AS outras
  FROM notas
 GROUP BY cfop, codigo_empresa
 ORDER BY cfop, codigo_empresa
