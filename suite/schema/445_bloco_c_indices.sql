-- What block C of the EFD ICMS/IPI run keeps while it writes the C100 family, and the indexes of the
-- few items some of its registers read.
--
-- Keys chosen here:
--   korva_fis.temp_notas_c100_sessao   no key: the notes of register C100 of one database session's run
--                                      (sessao = korva.sessao_banco()), as korva_fis.efd_notas_c100 gives
--                                      them; filled once per run (by C160's pre-pass or C100, whichever
--                                      opens first) and emptied after the C100 family, so that C100, its
--                                      children and C160 select among them without listing them again; code
--                                      works through the view korva_fis.temp_notas_c100 (packages 440).
--                                      Unlogged: rows of a run, never needed after a crash.

CREATE UNLOGGED TABLE korva_fis.temp_notas_c100_sessao (
  sessao          text NOT NULL DEFAULT korva.sessao_banco(),
  id_nota_fiscal  integer NOT NULL,
  tipo_nota       char(1),
  modelo          varchar,
  cod_sit         varchar,
  data_emissao    date,
  emissao_propria numeric,
  id_entidade     integer,
  uf              varchar,
  uf_empresa      varchar,
  origem          varchar,
  observacoes     varchar,
  situacao_nfe    char(1)
);
CREATE INDEX temp_notas_c100_sessao_nota ON korva_fis.temp_notas_c100_sessao (sessao, id_nota_fiscal);
REVOKE ALL ON korva_fis.temp_notas_c100_sessao FROM "KORVA_USER";


-- The few items with ISSQN (C172) and with FCP (C191), so that those registers read only them.
CREATE INDEX IF NOT EXISTS v_nota_saida_icms_issqn ON korva_fis.v_nota_saida_icms (id_nota_fiscal)
  WHERE base_calculo_issqn > 0;
CREATE INDEX IF NOT EXISTS v_nota_entrada_icms_issqn ON korva_fis.v_nota_entrada_icms (id_nota_fiscal)
  WHERE base_calculo_issqn > 0;
CREATE INDEX IF NOT EXISTS v_nota_saida_icms_fcp ON korva_fis.v_nota_saida_icms (id_nota_fiscal)
  WHERE vlr_combate_pobreza_tot > 0;
CREATE INDEX IF NOT EXISTS v_nota_entrada_icms_fcp ON korva_fis.v_nota_entrada_icms (id_nota_fiscal)
  WHERE vlr_combate_pobreza_tot > 0;
