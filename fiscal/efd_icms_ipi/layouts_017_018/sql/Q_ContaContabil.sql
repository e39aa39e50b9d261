-- The ledger account handed to the writer window: its description and number.
SELECT c.descricao, c.conta
  FROM korva_fis.conta_contabil c
 WHERE c.codigo_conta_contabil = CAST(:codigo_conta_contabil AS integer)
