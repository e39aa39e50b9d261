-- The income statement of one closing: the active accounts of group 4 with their final balance
-- (key 20) at the closing date; below level 1 only with a parent.
SELECT 'J150' AS reg,
       btrim(c.classificacao) AS cod_agl,
       CASE WHEN pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) <> 0 THEN 'T' ELSE 'D' END AS ind_cod_agl,
       btrim(CAST(pkg_conta_contabil.nivel(c.classificacao) AS varchar)) AS nivel_agl,
       btrim(p.classificacao) AS cod_agl_sup,
       c.descricao AS descr_cod_agl,
       abs(s.final) AS vl_cta,
       CASE WHEN s.final < 0 THEN 'C' ELSE 'D' END AS ind_dc_cta,
       CASE WHEN c.tipo_classificacao = 'R' THEN 'R' ELSE 'D' END AS ind_grp_dre,
       ' ' AS nota_exp_ref
  FROM korva_fis.conta_contabil c
  LEFT JOIN LATERAL (SELECT q.classificacao FROM korva_fis.conta_contabil q
                      WHERE q.codigo_conta_contabil = c.sequencial_pai AND q.codigo_conta_contabil <> c.codigo_conta_contabil
                      ORDER BY q.classificacao DESC LIMIT 1) p ON true
 CROSS JOIN LATERAL (SELECT coalesce(sum(k.numero), 0) AS final
                       FROM korva.clausula_in k
                      WHERE k.chave = 20
                        AND k.caracter = c.classificacao
                        AND k.data = CAST(:DATA_ENCERRAMENTO AS date)) s
 WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND c.grupo_contas = 4
   AND c.ativa = 1
   AND (pkg_conta_contabil.nivel(c.classificacao) = 1 OR coalesce(btrim(p.classificacao), '') <> '')
 ORDER BY btrim(c.classificacao) COLLATE "C"
