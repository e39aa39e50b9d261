-- Indexes of the item lines by what the EFD ICMS/IPI run selects outside the C100 notes (those of
-- block 0's lists are in 447).
--
--   v_nota_entrada_icms_data_efd
--       the entries of a company by EFD register and the later of entry and issue date, the date the
--       run books them by (korva_fis.efd_notas_d100, efd_notas_d500, efd_notas_c500): a period's
--       lines of one register are found by range, and the planner has that date's statistics
--   v_nota_saida_icms_ipi, v_nota_entrada_icms_ipi
--       the few lines with IPI (E510), by the same dates.
--   v_nota_saida_icms_contingencia, v_nota_entrada_icms_contingencia
--       the few notes issued in contingency (1700, korva_fis.efd_contingencia_1700), by the dates that
--       function books them by.

CREATE INDEX IF NOT EXISTS v_nota_entrada_icms_data_efd ON korva_fis.v_nota_entrada_icms
  (codigo_empresa, registro_efd, (greatest(data_saida_entrada, coalesce(data_emissao, data_saida_entrada))));

CREATE INDEX IF NOT EXISTS v_nota_saida_icms_ipi ON korva_fis.v_nota_saida_icms (data_emissao)
  WHERE vlr_ipi_item > 0;
CREATE INDEX IF NOT EXISTS v_nota_entrada_icms_ipi ON korva_fis.v_nota_entrada_icms
  ((greatest(data_saida_entrada, coalesce(data_emissao, data_saida_entrada))))
  WHERE vlr_ipi_item > 0;

CREATE INDEX IF NOT EXISTS v_nota_saida_icms_contingencia ON korva_fis.v_nota_saida_icms (data_emissao)
  WHERE forma_emissao IN ('Contigencia', 'FS-DA');
CREATE INDEX IF NOT EXISTS v_nota_entrada_icms_contingencia ON korva_fis.v_nota_entrada_icms
  ((greatest(data_saida_entrada, data_emissao)))
  WHERE forma_emissao IN ('Contigencia', 'FS-DA');
