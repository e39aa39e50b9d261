-- The planner's statistics of the session's item list, once it is filled.
SELECT korva_nfe.analisa_temp_itens_bloco0()
