-- The active ledger accounts of the company and of the companies whose branch row names it, for
-- COD_CTA of the inventory; narrowed to one account number by conta (Null lists every account).
SELECT c.conta AS "Conta Contábil", c.descricao AS "Descrição", c.codigo_conta_contabil
  FROM korva_fis.conta_contabil c
 WHERE c.ativa = 1
   AND (c.codigo_empresa = CAST(:codigo_empresa AS integer)
        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM korva_fis.filial f
                                 WHERE f.codigo_empresa_filial = CAST(:codigo_empresa AS integer)))
   AND (CAST(:conta AS varchar) IS NULL OR c.conta = CAST(:conta AS varchar))
 ORDER BY c.conta
