-- The entries of an account link.
SELECT 'M312' AS reg, e.numero_lancamento AS num_lcto
  FROM korva_fis.apuracao_lalur_lancamentos e
 WHERE e.id_apuracao_lalur_contas = CAST(:ID_APURACAO_LALUR_CONTAS AS integer)
 ORDER BY e.numero_lancamento
