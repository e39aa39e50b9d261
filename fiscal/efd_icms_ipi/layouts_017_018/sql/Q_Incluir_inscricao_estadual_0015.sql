-- One state of register 0015 with the registration decided for it.
INSERT INTO korva_nfe.temp_inscricao_estadual_0015 (uf_dest, inscricao_estadual_dest)
VALUES (CAST(:uf_dest AS varchar), CAST(:inscricao_estadual_dest AS varchar))
