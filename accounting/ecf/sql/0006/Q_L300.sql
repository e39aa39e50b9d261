-- Layout 0006: the movement of each referential code on the closing date (the L030 row's end): the codes
-- of the company's active accounts under the first character of a result account closed on that date,
-- among the referential accounts valid for the whole period, each with the movement of the closing date's
-- entries (closing entries left out, credits negative) whose account's referential code, valid alike,
-- begins with it (the suite's pkg_conta_contabil.plano_contabil_referencial on the entry's date); a code's
-- movement counts once. VALIDADE_INTERNA 1 (layouts 0001 and 0002): the referential accounts whose
-- validity lies within the period.
WITH codigos AS (
  SELECT DISTINCT btrim(p.codigo) AS codigo, btrim(p.descricao) AS descricao, p.tipo
    FROM korva_fis.conta_contabil c
    JOIN korva_fis.plano_contas_referencial p
      ON p.id_plano_contas_referencial = pkg_conta_contabil.plano_contabil_referencial(c.codigo_conta_contabil,
                                                                                       CAST(:PERIODO_INICIAL AS date))
   WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer) AND c.ativa = 1
     AND CASE WHEN CAST(:VALIDADE_INTERNA AS integer) = 1
              THEN p.data_inicio_validade >= CAST(:PERIODO_INICIAL AS date)
                   AND (p.data_fim_validade IS NULL OR p.data_fim_validade <= CAST(:PERIODO_FINAL AS date))
              ELSE p.data_inicio_validade <= CAST(:PERIODO_INICIAL AS date)
                   AND (p.data_fim_validade IS NULL OR p.data_fim_validade >= CAST(:PERIODO_FINAL AS date)) END
     AND EXISTS (SELECT 1 FROM korva_fis.v_lancamento_contabil e
                  WHERE e.codigo_empresa = c.codigo_empresa AND e.ativa = 1 AND e.grupo_contas = 4 AND e.origem = 9
                    AND e.data_lancamento = CAST(:DATA_FINAL AS date)
                    AND left(btrim(c.classificacao), 1) = left(btrim(e.classificacao), 1))),
movimento AS MATERIALIZED (
  SELECT btrim(r.codigo) AS codigo, sum(CASE v.tipo WHEN 'C' THEN -v.valor_item ELSE v.valor_item END) AS valor
    FROM korva_fis.v_lancamento_contabil v
    JOIN korva_fis.plano_contas_referencial r
      ON r.id_plano_contas_referencial = pkg_conta_contabil.plano_contabil_referencial(v.codigo_conta_contabil, v.data_lancamento)
   WHERE v.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND v.data_lancamento = CAST(:DATA_FINAL AS date) AND v.origem <> 9
     AND CASE WHEN CAST(:VALIDADE_INTERNA AS integer) = 1
              THEN r.data_inicio_validade >= CAST(:PERIODO_INICIAL AS date)
                   AND (r.data_fim_validade IS NULL OR r.data_fim_validade <= CAST(:PERIODO_FINAL AS date))
              ELSE r.data_inicio_validade <= CAST(:PERIODO_INICIAL AS date)
                   AND (r.data_fim_validade IS NULL OR r.data_fim_validade >= CAST(:PERIODO_FINAL AS date)) END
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
