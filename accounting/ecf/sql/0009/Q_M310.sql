-- The account links of a LALUR line with the account's classification.
SELECT 'M310' AS reg, btrim(cc.classificacao) AS cod_cta, ' ' AS cod_ccus, c.valor, c.tipo,
       c.id_apuracao_lalur_contas
  FROM korva_fis.apuracao_lalur_contas c
  JOIN korva_fis.conta_contabil cc ON cc.codigo_conta_contabil = c.codigo_conta_contabil
 WHERE c.id_apuracao_lalur = CAST(:ID_APURACAO_LALUR AS integer)
 ORDER BY c.id_apuracao_lalur_contas
