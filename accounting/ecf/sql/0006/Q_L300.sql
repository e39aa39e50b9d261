-- Layout 0006: the movement of each referential code on the closing date (the L030 row's end): the codes
-- of the company's active accounts under the first character of a result account closed on that date,
-- among the referential accounts valid for the whole period, each with the movement of the closing date's
-- entries whose account's referential code, valid alike, begins with it (korva_fis.ecf_movimento_referencial:
-- closing entries left out, credits negative), once per code. VALIDADE_INTERNA 1 (layouts 0001 and 0002):
-- the referential accounts whose validity lies within the period.
WITH codigos AS (
  SELECT DISTINCT btrim(p.codigo) AS codigo, btrim(p.descricao) AS descricao, p.tipo
    FROM korva_fis.conta_contabil c
    JOIN korva_fis.plano_contas_referencial p
      ON p.id_plano_contas_referencial = pkg_conta_contabil.plano_contabil_referencial(c.codigo_conta_contabil,
                                                                                       CAST(:PERIODO_INICIAL AS date))
   WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer) AND c.ativa = 1
     AND korva_fis.ecf_referencial_valido(p.data_inicio_validade, p.data_fim_validade, CAST(:PERIODO_INICIAL AS date),
                                          CAST(:PERIODO_FINAL AS date), CAST(:VALIDADE_INTERNA AS integer))
     AND EXISTS (SELECT 1 FROM korva_fis.v_lancamento_contabil e
                  WHERE e.codigo_empresa = c.codigo_empresa AND e.ativa = 1 AND e.grupo_contas = 4 AND e.origem = 9
                    AND e.data_lancamento = CAST(:DATA_FINAL AS date)
                    AND left(btrim(c.classificacao), 1) = left(btrim(e.classificacao), 1)))
SELECT 'L300' AS reg, k.codigo AS cod_cta, k.descricao AS cta, k.tipo AS ind_cta,
       pkg_conta_contabil.nivel(k.codigo) AS nivel, '04' AS cod_nat, ' ' AS cod_cta_sup,
       abs(x.valor) AS val_cta_ref, korva_fis.ecf_indicador(x.valor) AS ind_val_cta_ref,
       '#FIM#' AS delimitador_fim
  FROM codigos k
  JOIN korva_fis.ecf_movimento_referencial(ARRAY(SELECT codigo FROM codigos), CAST(:CODIGO_EMPRESA AS integer),
                                           CAST(:DATA_FINAL AS date), CAST(:DATA_FINAL AS date), false,
                                           CAST(:PERIODO_INICIAL AS date), CAST(:PERIODO_FINAL AS date),
                                           CAST(:VALIDADE_INTERNA AS integer)) x ON x.codigo = k.codigo
 WHERE x.valor <> 0
 ORDER BY k.codigo COLLATE "C"
