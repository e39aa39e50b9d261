-- The result statement by referential code: the codes valid for the period mapped to the company's active
-- accounts under the first character of a result account closed in the period, each with the movement of
-- the period's result entries (closing entries left out, credits negative) whose account's referential
-- code, valid for the whole period, begins with it. The account's referential code is the suite's
-- (pkg_conta_contabil.plano_contabil_referencial on the entry's date); a code's movement counts once,
-- whatever the accounts mapped to it.
WITH codigos AS (
  SELECT DISTINCT btrim(p.codigo) AS codigo, btrim(p.descricao) AS descricao, p.tipo
    FROM korva_fis.plano_contas_referencial p
    JOIN korva_fis.conta_contabil_referencial m ON m.id_plano_contas_referencial = p.id_plano_contas_referencial
    JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = m.codigo_conta_contabil
                                   AND c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer) AND c.ativa = 1
   WHERE p.data_inicio_validade <= CAST(:DATA_INICIAL AS date)
     AND (p.data_fim_validade IS NULL OR p.data_fim_validade >= CAST(:DATA_FINAL AS date))
     AND EXISTS (SELECT 1 FROM korva_fis.v_lancamento_contabil e
                  WHERE e.codigo_empresa = c.codigo_empresa AND e.ativa = 1 AND e.grupo_contas = 4 AND e.origem = 9
                    AND e.data_lancamento BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
                    AND left(btrim(c.classificacao), 1) = left(btrim(e.classificacao), 1))),
movimento AS MATERIALIZED (
  SELECT btrim(r.codigo) AS codigo, sum(CASE v.tipo WHEN 'C' THEN -v.valor_item ELSE v.valor_item END) AS valor
    FROM korva_fis.v_lancamento_contabil v
    JOIN korva_fis.plano_contas_referencial r
      ON r.id_plano_contas_referencial = pkg_conta_contabil.plano_contabil_referencial(v.codigo_conta_contabil, v.data_lancamento)
   WHERE v.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND v.data_lancamento BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
     AND v.grupo_contas = 4 AND v.origem <> 9
     AND r.data_inicio_validade <= CAST(:DATA_INICIAL AS date)
     AND (r.data_fim_validade IS NULL OR r.data_fim_validade >= CAST(:DATA_FINAL AS date))
   GROUP BY btrim(r.codigo))
SELECT 'L300' AS reg, x.codigo AS cod_cta, x.descricao AS cta, x.tipo AS ind_cta,
       pkg_conta_contabil.nivel(x.codigo) AS nivel, '04' AS cod_nat, ' ' AS cod_cta_sup,
       abs(x.valor) AS val_cta_ref, korva_fis.ecf_indicador(x.valor) AS ind_val_cta_ref,
       '#FIM#' AS delimitador_fim
  FROM (SELECT k.codigo, k.descricao, k.tipo,
               (SELECT coalesce(sum(m.valor), 0) FROM movimento m WHERE left(m.codigo, length(k.codigo)) = k.codigo) AS valor
          FROM codigos k) x
 WHERE x.valor <> 0
 ORDER BY x.codigo COLLATE "C"
