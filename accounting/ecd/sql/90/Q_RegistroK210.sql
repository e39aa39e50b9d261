-- The accounts mapped onto a K200 account, by company and account; then the account itself when it
-- is analytic.
SELECT reg, cod_emp, cod_cta
  FROM (SELECT 'K210' AS reg, m.codigo_empresa AS cod_emp, btrim(k.classificacao) AS cod_cta, 1 AS ordem
          FROM korva_fis.ecd_conta_consolidada m
          JOIN korva_fis.empresa e ON e.codigo_empresa = m.codigo_empresa
          JOIN korva_fis.conta_contabil k ON k.codigo_conta_contabil = m.conta_consolidada
         WHERE m.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
           AND m.codigo_conta_contabil = CAST(:CODIGO_CONTA_CONTABIL AS integer)
        UNION ALL
        SELECT 'K210', CAST(:CODIGO_EMPRESA AS integer), btrim(c.classificacao), 2
          FROM korva_fis.conta_contabil c
         WHERE c.codigo_conta_contabil = CAST(:CODIGO_CONTA_CONTABIL AS integer)
           AND pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0
           AND c.grupo_contas IN (1, 2, 3, 4)) t
 ORDER BY ordem, cod_emp, cod_cta COLLATE "C"
