-- The Sintegra file: the note views' markers of each of its records and the company columns of its
-- header records.
--
-- Columns added:
--   korva_fis.empresa              cidade, fone, diretor, identificacao_empresa (records 10 and 11)
--   notes of both tables           registro_50 ... registro_77 (1: the note's rows go into that record),
--                                  tipo_registro_54 / tipo_registro_75 ('I' items, 'C' complement, and
--                                  for entries 'E', 'L', 'A'), tipo_registro_76 / tipo_registro_77
--                                  (1: model 22, else 21), incide_ipi (1: record 51 lists the note)
--   exits                          operacao_categoria ('B' or 'V': fiscal coupons of record 61),
--                                  nota_complemento (1: the complement line 997 of record 77)
--   entries                        registro_88_grf (1: a note of the GRF file)
--   korva_mat.categoria_nota_entrada  registro_88_grf (1: its notes go into the GRF file)
-- Defaults put a note into records 50, 51 (with incide_ipi), 53, 54 and 75 like the category
-- tables of the suite do for ordinary sales and purchases; the transport and telecommunication
-- records take only the notes marked for them.
ALTER TABLE korva_fis.empresa
  ADD COLUMN IF NOT EXISTS cidade                varchar(60),
  ADD COLUMN IF NOT EXISTS fone                  varchar(20),
  ADD COLUMN IF NOT EXISTS diretor               varchar(60),
  ADD COLUMN IF NOT EXISTS identificacao_empresa varchar(60);

ALTER TABLE korva_fis.v_nota_saida_icms
  ADD COLUMN IF NOT EXISTS registro_50        numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS registro_51        numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS registro_53        numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS registro_54        numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tipo_registro_54   char(1) DEFAULT 'I',
  ADD COLUMN IF NOT EXISTS registro_61        numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS registro_70        numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS registro_71        numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS registro_75        numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tipo_registro_75   char(1) DEFAULT 'I',
  ADD COLUMN IF NOT EXISTS registro_76        numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_registro_76   numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS registro_77        numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_registro_77   numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS incide_ipi         numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS operacao_categoria char(1),
  ADD COLUMN IF NOT EXISTS nota_complemento   numeric(1) DEFAULT 0;

ALTER TABLE korva_fis.v_nota_entrada_icms
  ADD COLUMN IF NOT EXISTS registro_50      numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS registro_51      numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS registro_53      numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS registro_54      numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tipo_registro_54 char(1) DEFAULT 'I',
  ADD COLUMN IF NOT EXISTS registro_70      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS registro_75      numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tipo_registro_75 char(1) DEFAULT 'I',
  ADD COLUMN IF NOT EXISTS registro_76      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_registro_76 numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS registro_77      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_registro_77 numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS incide_ipi       numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS registro_88_grf  numeric(1) DEFAULT 0;

ALTER TABLE korva_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS registro_88_grf numeric(1) DEFAULT 0;

-- korva_ven.parametros: tabela_preco_estoque, the price table of record 74's stock values.
ALTER TABLE korva_ven.parametros
  ADD COLUMN IF NOT EXISTS tabela_preco_estoque numeric(10);

