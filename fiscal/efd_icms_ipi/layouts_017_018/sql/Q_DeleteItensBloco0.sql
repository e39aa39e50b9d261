-- Empties the session's item list of block 0 (and drops the rows of sessions that have ended).
SELECT korva_nfe.limpa_temp_itens_bloco0()
