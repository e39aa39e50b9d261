-- What the ECD journal and auxiliary ledger read of an entry besides its books:
--   korva_fis.lancamento_contabil.documento       the entry's document as the books show it
--   korva_fis.lancamento_contabil.sequencial_dia  the entry's sequence within its day
ALTER TABLE korva_fis.lancamento_contabil ADD COLUMN IF NOT EXISTS documento varchar(60);
ALTER TABLE korva_fis.lancamento_contabil ADD COLUMN IF NOT EXISTS sequencial_dia integer;
