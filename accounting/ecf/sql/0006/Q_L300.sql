-- Layout 0006: the movement of each referential code on the closing date (the L030 row's end), from the
-- referential accounts valid for the whole period of the company's active accounts under the first
-- character of a result account closed on that date; closing entries left out. VALIDADE_INTERNA 1 (layouts
-- 0001 and 0002): the referential accounts whose validity lies within the period.
SELECT 'L300' AS reg, x.codigo AS cod_cta, x.descricao AS cta, x.tipo AS ind_cta,
       pkg_conta_contabil.nivel(x.codigo) AS nivel, '04' AS cod_nat, ' ' AS cod_cta_sup,
       abs(x.valor) AS val_cta_ref, korva_fis.ecf_indicador(x.valor) AS ind_val_cta_ref,
       '#FIM#' AS delimitador_fim
  FROM (SELECT btrim(p.codigo) AS codigo, btrim(p.descricao) AS descricao, p.tipo,
               coalesce(sum(CASE v.tipo WHEN 'C' THEN -v.valor_item ELSE v.valor_item END), 0) AS valor
          FROM korva_fis.conta_contabil c
          JOIN korva_fis.plano_contas_referencial p
            ON p.id_plano_contas_referencial = pkg_conta_contabil.plano_contabil_referencial(c.codigo_conta_contabil,
                                                                                             CAST(:PERIODO_INICIAL AS date))
          LEFT JOIN korva_fis.v_lancamento_contabil v
            ON v.codigo_conta_contabil = c.codigo_conta_contabil
           AND v.data_lancamento = CAST(:DATA_FINAL AS date) AND v.origem <> 9
         WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer) AND c.ativa = 1
           AND CASE WHEN CAST(:VALIDADE_INTERNA AS integer) = 1
                    THEN p.data_inicio_validade >= CAST(:PERIODO_INICIAL AS date)
                         AND (p.data_fim_validade IS NULL OR p.data_fim_validade <= CAST(:PERIODO_FINAL AS date))
                    ELSE p.data_inicio_validade <= CAST(:PERIODO_INICIAL AS date)
                         AND (p.data_fim_validade IS NULL OR p.data_fim_validade >= CAST(:PERIODO_FINAL AS date)) END
           AND EXISTS (SELECT 1 FROM korva_fis.v_lancamento_contabil e
                        WHERE e.codigo_empresa = c.codigo_empresa AND e.ativa = 1 AND e.grupo_contas = 4 AND e.origem = 9
                          AND e.data_lancamento = CAST(:DATA_FINAL AS date)
                          AND left(btrim(c.classificacao), 1) = left(btrim(e.classificacao), 1))
         GROUP BY btrim(p.codigo), btrim(p.descricao), p.tipo) x
 WHERE x.codigo IS NOT NULL AND x.valor <> 0
 ORDER BY x.codigo COLLATE "C"
