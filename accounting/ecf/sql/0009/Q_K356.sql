-- The referential code of a K355 account, when the account was closed on the period's closing date; a
-- referential account without an end date is valid through the period's end.
SELECT 'K356' AS reg, btrim(r.codigo) AS cod_cta_ref,
       abs(m.movimento) AS vl_sld_fin, CASE WHEN m.movimento < 0 THEN 'C' ELSE 'D' END AS ind_vl_sld_fin,
       '#FIM#' AS delimitador_fim
  FROM korva_fis.conta_contabil c
  JOIN korva_fis.plano_contas_referencial r
    ON r.id_plano_contas_referencial = pkg_conta_contabil.plano_contabil_referencial(c.codigo_conta_contabil, CAST(:DATA_INICIAL AS date))
 CROSS JOIN LATERAL (SELECT coalesce(sum(CASE v.tipo WHEN 'D' THEN v.valor_item ELSE -v.valor_item END), 0) AS movimento
                       FROM korva_fis.v_lancamento_contabil v
                      WHERE v.codigo_conta_contabil = c.codigo_conta_contabil
                        AND v.data_lancamento BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
                        AND (v.ano_fim IS NULL OR v.ano_fim = extract(year FROM CAST(:DATA_INICIAL AS date)))
                        AND v.origem <> 9) m
 WHERE c.codigo_conta_contabil = CAST(:CODIGO_CONTA_CONTABIL AS integer)
   AND c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND c.ativa = 1
   AND c.grupo_contas = 4
   AND r.data_inicio_validade <= CAST(:DATA_INICIAL AS date)
   AND coalesce(r.data_fim_validade, CAST(:DATA_FINAL AS date)) >= CAST(:DATA_FINAL AS date)
   AND pkg_conta_contabil.nivel(r.codigo) IS NOT NULL
   AND EXISTS (SELECT 1 FROM korva_fis.v_lancamento_contabil e
                WHERE e.codigo_conta_contabil = c.codigo_conta_contabil
                  AND e.origem = 9
                  AND e.data_lancamento = CAST(:DATA_ENCERRAMENTO AS date))
 ORDER BY r.codigo COLLATE "C"
