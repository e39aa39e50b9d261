-- The consolidated chart: the company's accounts of groups 1 to 4 (active ones only with SO_ATIVAS 1)
-- whose subtree has values on the listed books (key 3) or that are the contra-account of an
-- eliminated value; those mapped onto by a consolidated company's account classified as one of that
-- company with values on key 4; those that key 5 names. Below level 1 only with a parent.
-- CODIGO_CONTA_CONTABIL (not written) keys K210.
WITH contas AS (
  SELECT a.codigo_conta_contabil
    FROM korva_fis.conta_contabil a
   WHERE a.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND btrim(a.classificacao) IN (
           SELECT btrim(v.classificacao)
             FROM korva_fis.conta_contabil v
            WHERE v.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
              AND (korva_fis.ecd_tem_saldo(v.codigo_empresa, v.classificacao, CAST(:DATA_INICIAL AS date),
                                           CAST(:DATA_FINAL AS date), 3)
                   OR EXISTS (SELECT 1 FROM korva_fis.ecd_valor_eliminado e
                               WHERE e.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
                                 AND e.contra_partida = v.codigo_conta_contabil)))
  UNION
  SELECT m.codigo_conta_contabil
    FROM korva_fis.ecd_conta_consolidada m
    JOIN korva_fis.conta_contabil k ON k.codigo_conta_contabil = m.conta_consolidada
   WHERE m.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
     AND EXISTS (SELECT 1
                   FROM korva_fis.ecd_empresa_consolidada ec
                   JOIN korva_fis.conta_contabil o ON o.codigo_empresa = ec.codigo_empresa
                  WHERE ec.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
                    AND ec.codigo_empresa <> CAST(:CODIGO_EMPRESA AS integer)
                    AND btrim(o.classificacao) = btrim(k.classificacao)
                    AND korva_fis.ecd_tem_saldo(o.codigo_empresa, o.classificacao, CAST(:DATA_INICIAL AS date),
                                                CAST(:DATA_FINAL AS date), 4))
  UNION
  SELECT c.codigo_conta_contabil
    FROM korva_fis.conta_contabil c
   WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND c.classificacao IN (SELECT DISTINCT k.caracter FROM korva.clausula_in k
                              WHERE k.chave = 5 AND coalesce(btrim(k.caracter), '') <> ''))
SELECT 'K200' AS reg,
       btrim(to_char(c.grupo_contas, '00')) AS cod_nat,
       CASE WHEN pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0 THEN 'A' ELSE 'S' END AS ind_cta,
       btrim(CAST(pkg_conta_contabil.nivel(c.classificacao) AS varchar)) AS nivel,
       btrim(c.classificacao) AS cod_cta,
       btrim(p.classificacao) AS cod_cta_sup,
       btrim(c.descricao) AS cta,
       c.codigo_conta_contabil
  FROM contas t
  JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = t.codigo_conta_contabil
  LEFT JOIN korva_fis.conta_contabil p
    ON p.codigo_conta_contabil = c.sequencial_pai AND p.codigo_conta_contabil <> c.codigo_conta_contabil
 WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND c.grupo_contas IN (1, 2, 3, 4)
   AND (CAST(:SO_ATIVAS AS integer) = 0 OR c.ativa = 1)
   AND (pkg_conta_contabil.nivel(c.classificacao) = 1 OR coalesce(btrim(p.classificacao), '') <> '')
 ORDER BY btrim(c.classificacao) COLLATE "C"
