-- Layout 0004: as 0005's, from the balance-sheet accounts only (BALANCO_PATRIMONIAL 1), without debits and
-- credits. POR_CONTA 1 (layouts 0001 to 0003): one row per code and account.
SELECT 'L100' AS reg, r.codigo AS cod_cta, r.descricao AS cta, r.tipo AS ind_cta,
       pkg_conta_contabil.nivel(r.codigo) AS nivel, ' ' AS cod_nat, ' ' AS cod_cta_sup,
       abs(r.inicial) AS val_cta_ref_ini, korva_fis.ecf_indicador(r.inicial) AS ind_val_cta_ref_ini,
       abs(r.inicial + r.debitos - r.creditos) AS val_cta_ref_fin,
       korva_fis.ecf_indicador(r.inicial + r.debitos - r.creditos) AS ind_val_cta_ref_fin,
       '#FIM#' AS delimitador_fim
  FROM (SELECT x.codigo, x.descricao, x.tipo, x.conta, sum(s.saldo_filiais + s.saldo_matriz) AS inicial,
               sum(s.saldo_filiais) AS filiais, sum(s.saldo_matriz) AS matriz, sum(s.debitos) AS debitos,
               sum(s.creditos) AS creditos
          FROM (SELECT DISTINCT btrim(p.codigo) AS codigo, btrim(p.descricao) AS descricao, p.tipo, c.codigo_empresa,
                       c.classificacao,
                       CASE WHEN CAST(:POR_CONTA AS integer) = 1 THEN c.codigo_conta_contabil END AS conta
                  FROM korva_fis.plano_contas_referencial p
                  JOIN korva_fis.conta_contabil_referencial m ON m.id_plano_contas_referencial = p.id_plano_contas_referencial
                                                             AND m.ano_fim IS NULL
                  JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = m.codigo_conta_contabil
                                                 AND c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer) AND c.ativa = 1
                                                 AND c.balanco_patrimonial = 1
                UNION
                SELECT btrim(c.classificacao), btrim(c.descricao), 'S', c.codigo_empresa, c.classificacao,
                       CASE WHEN CAST(:POR_CONTA AS integer) = 1 THEN c.codigo_conta_contabil END
                  FROM korva_fis.conta_contabil c
                 WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer) AND c.ativa = 1 AND c.balanco_patrimonial = 1
                   AND NOT EXISTS (SELECT 1 FROM korva_fis.conta_contabil_referencial m
                                    WHERE m.codigo_conta_contabil = c.codigo_conta_contabil)) x
         CROSS JOIN LATERAL korva_fis.ecd_saldos_subarvore(x.codigo_empresa, x.classificacao, CAST(:DATA_INICIAL AS date),
                                                           CAST(:DATA_FINAL AS date), 3, 1) s
         GROUP BY x.codigo, x.descricao, x.tipo, x.conta) r
 WHERE r.filiais <> 0 OR r.matriz <> 0 OR r.debitos <> 0 OR r.creditos <> 0
 ORDER BY r.codigo COLLATE "C", r.tipo, r.conta
