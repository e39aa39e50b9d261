-- Layout 0004: the referential code of a K355 account closed on the period's closing date, valued at the
-- account's balance at the K030 row's end (its active sub-accounts on the listed books) plus the movement
-- of its entries dated on the closing date (closing entries left out). VALIDADE_INTERNA 1 (layouts 0001 to
-- 0003): the referential accounts whose validity lies within the whole period.
SELECT 'K356' AS reg, btrim(r.codigo) AS cod_cta_ref,
       abs(s.anterior + m.movimento) AS vl_sld_fin, korva_fis.ecf_indicador(s.anterior + m.movimento) AS ind_vl_sld_fin,
       '#FIM#' AS delimitador_fim
  FROM korva_fis.conta_contabil c
  JOIN korva_fis.plano_contas_referencial r
    ON r.id_plano_contas_referencial = pkg_conta_contabil.plano_contabil_referencial(c.codigo_conta_contabil, CAST(:DATA_INICIAL AS date))
 CROSS JOIN LATERAL (SELECT x.saldo_filiais + x.saldo_matriz AS anterior
                       FROM korva_fis.ecd_saldos_subarvore(c.codigo_empresa, c.classificacao, CAST(:DATA_FINAL AS date),
                                                           CAST(:DATA_FINAL AS date), 3, 1) x) s
 CROSS JOIN LATERAL (SELECT coalesce(sum(CASE v.tipo WHEN 'D' THEN v.valor_item ELSE -v.valor_item END), 0) AS movimento
                       FROM korva_fis.v_lancamento_contabil v
                      WHERE v.codigo_conta_contabil = c.codigo_conta_contabil
                        AND v.codigo_empresa = c.codigo_empresa
                        AND v.data_lancamento = CAST(:DATA_ENCERRAMENTO AS date)
                        AND v.origem <> 9) m
 WHERE c.codigo_conta_contabil = CAST(:CODIGO_CONTA_CONTABIL AS integer)
   AND c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND c.ativa = 1
   AND c.grupo_contas = 4
   AND CASE WHEN CAST(:VALIDADE_INTERNA AS integer) = 1
            THEN r.data_inicio_validade >= CAST(:PERIODO_INICIAL AS date)
                 AND coalesce(r.data_fim_validade, CAST(:PERIODO_FINAL AS date)) <= CAST(:PERIODO_FINAL AS date)
            ELSE r.data_inicio_validade <= CAST(:DATA_INICIAL AS date)
                 AND coalesce(r.data_fim_validade, CAST(:DATA_FINAL AS date)) >= CAST(:DATA_FINAL AS date) END
   AND pkg_conta_contabil.nivel(r.codigo) IS NOT NULL
   AND EXISTS (SELECT 1 FROM korva_fis.v_lancamento_contabil e
                WHERE e.codigo_conta_contabil = c.codigo_conta_contabil
                  AND e.origem = 9
                  AND e.data_lancamento = CAST(:DATA_ENCERRAMENTO AS date))
 ORDER BY r.codigo COLLATE "C"
