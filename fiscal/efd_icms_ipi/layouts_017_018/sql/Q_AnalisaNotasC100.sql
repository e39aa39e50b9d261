-- The planner's statistics of the session's list of the C100 notes, once it is filled.
SELECT korva_fis.analisa_temp_notas_c100()
