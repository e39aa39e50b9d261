-- Record 50 (quadro 50): the exits of the company group issued in the month by state (the rural
-- property's, else the point-of-sale sale's, else the note's), split between non-contributors (a
-- person or a foreigner, or a registration starting with "I") and contributors; every row carries
-- the grand totals (TOTAL_ columns) for the "TT" line.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:CODIGO_EMPRESA AS integer)) AS codigo_empresa),
     mes AS (SELECT make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) AS ini,
                    CAST(make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) + interval '1 month'
                         - interval '1 day' AS date) AS fim),
     itens AS (SELECT coalesce(pr.uf, pdv.uf, n.uf) AS uf,
                      coalesce(n.tipo_pessoa, '') IN ('F', 'E') OR upper(coalesce(n.ie, '')) LIKE 'I%' AS nao_contribuinte,
                      n.valor_contabil, n.base_calculo_icms, n.valor_icms_isentas, n.valor_icms_outras, n.valor_icms_st
                 FROM korva_fis.v_nota_saida_icms n
                 CROSS JOIN mes
                 JOIN korva_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal
                 LEFT JOIN korva_coop.propriedade_rural pr ON pr.id_propriedade_rural = s.id_propriedade_rural
                 LEFT JOIN korva_fin.venda_pdv_nota vn ON vn.id_nota_fiscal = n.id_nota_fiscal
                 LEFT JOIN korva_fin.venda_pdv pdv ON pdv.id_venda_pdv = vn.id_venda_pdv
                WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
                  AND n.data_emissao BETWEEN mes.ini AND mes.fim
                  AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
                  AND coalesce(n.isenta_valor_contabil, 0) <> 1),
     estados AS (SELECT uf,
                        sum(CASE WHEN nao_contribuinte THEN valor_contabil ELSE 0 END) AS valor_contabil_nao_contr,
                        sum(CASE WHEN nao_contribuinte THEN 0 ELSE valor_contabil END) AS valor_contabil_contr,
                        sum(CASE WHEN nao_contribuinte THEN base_calculo_icms ELSE 0 END) AS base_calculo_nao_contr,
                        sum(CASE WHEN nao_contribuinte THEN 0 ELSE base_calculo_icms END) AS base_calculo_contr,
                        sum(coalesce(valor_icms_isentas, 0) + coalesce(valor_icms_outras, 0)) AS outras,
                        sum(valor_icms_st) AS icmsst
                   FROM itens
                  GROUP BY uf)
SELECT '50' AS tipo_registro, '50' AS quadro, uf AS sigla_estado, valor_contabil_nao_contr, valor_contabil_contr,
       base_calculo_nao_contr, base_calculo_contr, outras, icmsst,
       sum(valor_contabil_nao_contr) OVER () AS total_valor_contabil_nao_contr,
       sum(valor_contabil_contr) OVER () AS total_valor_contabil_contr,
       sum(base_calculo_nao_contr) OVER () AS total_base_calculo_nao_contr,
       sum(base_calculo_contr) OVER () AS total_base_calculo_contr,
       sum(outras) OVER () AS total_outras,
       sum(icmsst) OVER () AS total_icmsst
  FROM estados
 ORDER BY uf
