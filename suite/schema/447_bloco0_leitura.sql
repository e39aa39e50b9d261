-- Indexes of the invoice-item views (310) for the lists that block 0 of the EFD ICMS/IPI file and the
-- participant pre-passes make of a period's item lines.
--
--   v_nota_saida_icms_registro, v_nota_entrada_icms_registro
--       the lines of a company by EFD register and date (issue date of the outputs, entry date of the
--       inputs), with the columns those lists read (situation, model, item flag, CFOP, participant,
--       note and line), so that they are read from the index alone and a register of few documents
--       (D100, D500) is found without reading the others
--   v_nota_saida_icms_st, v_nota_entrada_icms_st
--       the few lines with an ICMS-ST rate (the states of register 0015)

CREATE INDEX IF NOT EXISTS v_nota_saida_icms_registro
  ON korva_fis.v_nota_saida_icms (codigo_empresa, registro_efd, data_emissao)
  INCLUDE (modelo, cod_sit, geraregistroitem, cfop, id_entidade, id_nota_fiscal, id_item_nota);
CREATE INDEX IF NOT EXISTS v_nota_entrada_icms_registro
  ON korva_fis.v_nota_entrada_icms (codigo_empresa, registro_efd, data_saida_entrada)
  INCLUDE (data_emissao, modelo, cod_sit, geraregistroitem, cfop, id_entidade, id_nota_fiscal, id_item_nota);

CREATE INDEX IF NOT EXISTS v_nota_saida_icms_st ON korva_fis.v_nota_saida_icms (codigo_empresa, data_emissao)
  WHERE aliquota_icms_st > 0;
CREATE INDEX IF NOT EXISTS v_nota_entrada_icms_st ON korva_fis.v_nota_entrada_icms (codigo_empresa, data_saida_entrada)
  WHERE aliquota_icms_st > 0;

-- The lines with an observation (register 0450).
CREATE INDEX IF NOT EXISTS v_nota_saida_icms_observacao ON korva_fis.v_nota_saida_icms (codigo_empresa, data_emissao)
  WHERE observacoes IS NOT NULL;
CREATE INDEX IF NOT EXISTS v_nota_entrada_icms_observacao
  ON korva_fis.v_nota_entrada_icms (codigo_empresa, data_saida_entrada)
  WHERE observacoes IS NOT NULL;
