-- The result statement by referential code: the codes valid for the period mapped to the company's active
-- accounts under the first character of a result account closed in the period, each with the movement of
-- the period's entries (closing entries left out, credits negative) of the accounts mapped to it.
SELECT 'L300' AS reg, x.codigo AS cod_cta, x.descricao AS cta, x.tipo AS ind_cta,
       pkg_conta_contabil.nivel(x.codigo) AS nivel, '04' AS cod_nat, ' ' AS cod_cta_sup,
       abs(x.valor) AS val_cta_ref, korva_fis.ecf_indicador(x.valor) AS ind_val_cta_ref,
       '#FIM#' AS delimitador_fim
  FROM (SELECT btrim(p.codigo) AS codigo, btrim(p.descricao) AS descricao, p.tipo,
               coalesce(sum(CASE v.tipo WHEN 'C' THEN -v.valor_item ELSE v.valor_item END), 0) AS valor
          FROM korva_fis.plano_contas_referencial p
          JOIN korva_fis.conta_contabil_referencial m ON m.id_plano_contas_referencial = p.id_plano_contas_referencial
          JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = m.codigo_conta_contabil
                                         AND c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer) AND c.ativa = 1
          LEFT JOIN korva_fis.v_lancamento_contabil v
            ON v.codigo_conta_contabil = c.codigo_conta_contabil
           AND v.data_lancamento BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
           AND v.grupo_contas = 4 AND v.origem <> 9
         WHERE p.data_inicio_validade <= CAST(:DATA_INICIAL AS date)
           AND (p.data_fim_validade IS NULL OR p.data_fim_validade >= CAST(:DATA_FINAL AS date))
           AND EXISTS (SELECT 1 FROM korva_fis.v_lancamento_contabil e
                        WHERE e.codigo_empresa = c.codigo_empresa AND e.ativa = 1 AND e.grupo_contas = 4 AND e.origem = 9
                          AND e.data_lancamento BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
                          AND left(btrim(c.classificacao), 1) = left(btrim(e.classificacao), 1))
         GROUP BY btrim(p.codigo), btrim(p.descricao), p.tipo) x
 WHERE x.codigo IS NOT NULL AND x.valor <> 0
 ORDER BY x.codigo COLLATE "C"
