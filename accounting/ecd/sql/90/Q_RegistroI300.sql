-- The days on which the company's accounts moved on the listed books (key 3) in the period.
SELECT DISTINCT 'I300' AS reg, to_char(s.data, 'DDMMYYYY') AS dt_bcte, s.data
  FROM korva_fis.saldo_conta s
  JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = s.codigo_conta_contabil
 WHERE c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND (CAST(:SO_ATIVAS AS integer) = 0 OR c.ativa = 1)
   AND s.data BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
   AND coalesce(s.id_filial, 0) IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 3)
 ORDER BY s.data
