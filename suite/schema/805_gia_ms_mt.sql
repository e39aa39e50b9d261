-- The GIA of Mato Grosso do Sul: the differential-rate columns of the entry notes (line 04).
--
-- Columns added:
--   korva_fis.v_nota_entrada_icms   base_calculo_icms_diferencial (the base of the differential rate),
--                                   aliquota_icms_diferencial (its rate, a percentage)
ALTER TABLE korva_fis.v_nota_entrada_icms
  ADD COLUMN IF NOT EXISTS base_calculo_icms_diferencial numeric(15,2),
  ADD COLUMN IF NOT EXISTS aliquota_icms_diferencial     numeric(7,4);

-- The GIA of Mato Grosso: the stock classes of the material families, the taxpayer data of GERAL.
--
-- Keys chosen here:
--   korva_fis.classificacao_material_gia   id; a family's class (tipo PR, ME, PA, PE, MC, BA) for one
--                                           company, or for every company when codigo_empresa is null
-- Columns added:
--   korva_fis.empresa   tipo_contribuinte, escrita_contabil_regular, data_jucemat, data_sefaz
CREATE TABLE IF NOT EXISTS korva_fis.classificacao_material_gia (
  id_classificacao_material_gia integer PRIMARY KEY,
  codigo_empresa                integer,
  codigo_familia                integer NOT NULL,
  tipo                          varchar(2) NOT NULL CHECK (tipo IN ('PR', 'ME', 'PA', 'PE', 'MC', 'BA'))
);

ALTER TABLE korva_fis.empresa
  ADD COLUMN IF NOT EXISTS tipo_contribuinte        varchar(2),
  ADD COLUMN IF NOT EXISTS escrita_contabil_regular varchar(1),
  ADD COLUMN IF NOT EXISTS data_jucemat             date,
  ADD COLUMN IF NOT EXISTS data_sefaz               date;
