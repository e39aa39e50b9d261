-- Empties the session's work table of register 0150.
DELETE FROM korva_nfe.temp_inscricao_estadual_0150
