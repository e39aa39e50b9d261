-- The period's ECF columns that only the older layouts write: OPT_PAES of 0010 and three indicators of
-- 0020 (layouts up to "0006").
ALTER TABLE korva_fis.apuracao_contabil
  ADD COLUMN IF NOT EXISTS ecf_opt_paes      char(1) DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS ecf_ind_doa_eleit char(1) DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS ecf_ind_vend_exp  char(1) DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS ecf_ind_com_exp   char(1) DEFAULT 'N',
  -- OPT_EXT_RTT and DIF_FCONT of 0010 (layouts "0001" and "0002").
  ADD COLUMN IF NOT EXISTS ecf_opt_ext_rtt   char(1),
  ADD COLUMN IF NOT EXISTS ecf_dif_fcont     char(1);
