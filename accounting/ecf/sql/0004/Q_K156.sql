-- Layout 0004: the referential codes of a K155 account with the closing balance only.
SELECT 'K156' AS reg, btrim(r.codigo) AS cod_cta_ref,
       abs(s.inicial + s.debitos - s.creditos) AS vl_sld_fin,
       korva_fis.ecf_indicador(s.inicial + s.debitos - s.creditos) AS ind_vl_sld_fin,
       '#FIM#' AS delimitador_fim
  FROM korva_fis.conta_contabil c
  JOIN korva_fis.conta_contabil_referencial m ON m.codigo_conta_contabil = c.codigo_conta_contabil AND m.ano_fim IS NULL
  JOIN korva_fis.plano_contas_referencial r ON r.id_plano_contas_referencial = m.id_plano_contas_referencial
 CROSS JOIN LATERAL (SELECT x.saldo_filiais + x.saldo_matriz AS inicial, x.debitos, x.creditos
                       FROM korva_fis.ecd_saldos_subarvore(c.codigo_empresa, c.classificacao, CAST(:DATA_INICIAL AS date),
                                                           CAST(:DATA_FINAL AS date), 3, 1) x) s
 WHERE c.codigo_conta_contabil = CAST(:CODIGO_CONTA_CONTABIL AS integer)
   AND c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND c.ativa = 1
   AND EXISTS (SELECT 1 FROM korva_fis.saldo_conta sc
                WHERE sc.codigo_conta_contabil = c.codigo_conta_contabil
                  AND sc.data BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
                  AND coalesce(sc.id_filial, 0) IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 3))
 ORDER BY r.codigo COLLATE "C"
