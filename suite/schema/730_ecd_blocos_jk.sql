-- What blocks J and K of the ECD read besides the accounting books: the country of a company of a
-- consolidation.
--
--   korva_fis.empresa.id_pais   a korva_fis.pais code (codigo_pais); null: none, the company then
--                               gives no K100 line
ALTER TABLE korva_fis.empresa
  ADD COLUMN IF NOT EXISTS id_pais integer REFERENCES korva_fis.pais (codigo_pais);

-- The fiscal year's signatories of the older closing terms: the accountant's CRC state, year and
-- validity, and the director.
ALTER TABLE korva_fis.configuracao_exercicio
  ADD COLUMN IF NOT EXISTS contador_uf             char(2),
  ADD COLUMN IF NOT EXISTS contador_ano_crc        varchar(4),
  ADD COLUMN IF NOT EXISTS contador_data_valid_crc date,
  ADD COLUMN IF NOT EXISTS diretor_nome            varchar(100),
  ADD COLUMN IF NOT EXISTS diretor_cpf             varchar(14);
