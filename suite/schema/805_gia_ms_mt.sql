-- The GIA of Mato Grosso do Sul: the differential-rate columns of the entry notes (line 04).
--
-- Columns added:
--   korva_fis.v_nota_entrada_icms   base_calculo_icms_diferencial (the base of the differential rate),
--                                   aliquota_icms_diferencial (its rate, a percentage)
ALTER TABLE korva_fis.v_nota_entrada_icms
  ADD COLUMN IF NOT EXISTS base_calculo_icms_diferencial numeric(15,2),
  ADD COLUMN IF NOT EXISTS aliquota_icms_diferencial     numeric(7,4);
