-- The company's form of bookkeeping for the ECD: 'G' diary, 'R' diary with summarised bookkeeping,
-- 'A' auxiliary diary, 'B' daily trial balances and balance sheet, 'Z' auxiliary ledger.
ALTER TABLE korva_fis.empresa
  ADD COLUMN IF NOT EXISTS forma_escrituracao_sped char(1);
