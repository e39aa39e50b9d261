-- The income statement of one closing, earlier form: the active accounts of group 4 on the
-- company's closing entries (origin 9) of the closing date, each with its active subtree's opening
-- balance at the fiscal year's end on the listed books (key 3) plus its own movement of the closing
-- date from the other entries. IND_VL from the sign and whether it has children.
WITH fechadas AS (
  SELECT DISTINCT i.codigo_conta_contabil
    FROM korva_fis.item_lancamento_contabil i
    JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
   WHERE l.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND l.data_lancamento = CAST(:DATA_ENCERRAMENTO AS date)
     AND l.origem = 9),
contas AS (
  SELECT c.codigo_conta_contabil, c.classificacao, c.descricao, btrim(p.classificacao) AS pai,
         pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) AS filhos,
         s.saldo_filiais + s.saldo_matriz
           + coalesce((SELECT sum(CASE i.tipo WHEN 'D' THEN i.valor ELSE -i.valor END)
                         FROM korva_fis.item_lancamento_contabil i
                         JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
                        WHERE i.codigo_conta_contabil = c.codigo_conta_contabil
                          AND l.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
                          AND l.data_lancamento = CAST(:DATA_ENCERRAMENTO AS date)
                          AND l.origem <> 9), 0) AS total
    FROM korva_fis.conta_contabil c
    JOIN fechadas f ON f.codigo_conta_contabil = c.codigo_conta_contabil
    LEFT JOIN korva_fis.conta_contabil p
      ON p.codigo_conta_contabil = c.sequencial_pai AND p.codigo_conta_contabil <> c.codigo_conta_contabil
   CROSS JOIN LATERAL korva_fis.ecd_saldos_subarvore(c.codigo_empresa, c.classificacao, CAST(:DATA_FINAL AS date),
                                                     CAST(:DATA_FINAL AS date) - 1, 3, 1) s
   WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND c.grupo_contas = 4
     AND c.ativa = 1)
SELECT 'J150' AS reg,
       btrim(classificacao) AS cod_agl,
       btrim(CAST(pkg_conta_contabil.nivel(classificacao) AS varchar)) AS nivel_agl,
       descricao AS descr_cod_agl,
       abs(total) AS vl_cta,
       CASE WHEN total >= 0 AND filhos = 0 THEN 'D'
            WHEN total < 0 AND filhos = 0 THEN 'R'
            WHEN total >= 0 THEN 'N'
            ELSE 'P' END AS ind_vl,
       ' ' AS vl_cta_ult_dre,
       ' ' AS ind_vl_ult_dre,
       ' ' AS nota_exp_ref
  FROM contas
 WHERE pkg_conta_contabil.nivel(classificacao) = 1 OR coalesce(pai, '') <> ''
 ORDER BY btrim(classificacao) COLLATE "C"
