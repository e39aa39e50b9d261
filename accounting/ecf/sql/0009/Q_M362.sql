-- The entries of an account link.
SELECT 'M362' AS reg, e.numero_lancamento AS num_lcto
  FROM korva_fis.apuracao_lacs_lancamentos e
 WHERE e.id_apuracao_lacs_contas = CAST(:ID_APURACAO_LACS_CONTAS AS integer)
 ORDER BY e.numero_lancamento
