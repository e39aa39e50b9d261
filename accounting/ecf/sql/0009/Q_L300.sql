-- The result statement by referential code: the codes valid for the period mapped to the company's active
-- accounts under the first character of a result account closed in the period, each with the movement of
-- the period's result entries whose account's referential code, valid for the period, begins with it
-- (korva_fis.ecf_movimento_referencial: closing entries left out, credits negative), once per code whatever
-- the accounts mapped to it.
WITH codigos AS (
  SELECT DISTINCT btrim(p.codigo) AS codigo, btrim(p.descricao) AS descricao, p.tipo
    FROM korva_fis.plano_contas_referencial p
    JOIN korva_fis.conta_contabil_referencial m ON m.id_plano_contas_referencial = p.id_plano_contas_referencial
    JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = m.codigo_conta_contabil
                                   AND c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer) AND c.ativa = 1
   WHERE korva_fis.ecf_referencial_valido(p.data_inicio_validade, p.data_fim_validade, CAST(:DATA_INICIAL AS date),
                                          CAST(:DATA_FINAL AS date))
     AND EXISTS (SELECT 1 FROM korva_fis.v_lancamento_contabil e
                  WHERE e.codigo_empresa = c.codigo_empresa AND e.ativa = 1 AND e.grupo_contas = 4 AND e.origem = 9
                    AND e.data_lancamento BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
                    AND left(btrim(c.classificacao), 1) = left(btrim(e.classificacao), 1)))
SELECT 'L300' AS reg, k.codigo AS cod_cta, k.descricao AS cta, k.tipo AS ind_cta,
       pkg_conta_contabil.nivel(k.codigo) AS nivel, '04' AS cod_nat, ' ' AS cod_cta_sup,
       abs(x.valor) AS val_cta_ref, korva_fis.ecf_indicador(x.valor) AS ind_val_cta_ref,
       '#FIM#' AS delimitador_fim
  FROM codigos k
  JOIN korva_fis.ecf_movimento_referencial(ARRAY(SELECT codigo FROM codigos), CAST(:CODIGO_EMPRESA AS integer),
                                           CAST(:DATA_INICIAL AS date), CAST(:DATA_FINAL AS date), true,
                                           CAST(:DATA_INICIAL AS date), CAST(:DATA_FINAL AS date)) x ON x.codigo = k.codigo
 WHERE x.valor <> 0
 ORDER BY k.codigo COLLATE "C"
