-- Empties the session's list of the C100 notes (and drops the rows of sessions that have ended).
SELECT korva_fis.limpa_temp_notas_c100()
