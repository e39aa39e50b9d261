-- Ressarcimento lines of an ICMS adjustment entry, by the GIA record its code's sub-item takes:
-- tipo_tabela 'Q25' (CR25: I.E. and value), 'Q26' (CR26: substituted I.E., invoice, dates, value),
-- 'Q27' (CR27: substituted I.E., invoice, value), 'Q28' (CR28: authorization code, value).
-- Key: id_ressarcimento (korva_fis.sq_ressarcimento); id_apuracao_icms_item its entry (the lines go
-- with their entry).
CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_ressarcimento;
CREATE TABLE IF NOT EXISTS korva_fis.ressarcimento (
  id_ressarcimento      integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_ressarcimento'),
  id_apuracao_icms_item integer NOT NULL REFERENCES korva_fis.apuracao_icms_item ON DELETE CASCADE,
  tipo_tabela           char(3) CHECK (tipo_tabela IN ('Q25', 'Q26', 'Q27', 'Q28')),
  ie                    varchar(20),
  nota_fiscal           varchar(6),
  data_inicial          date,
  data_final            date,
  valor                 numeric(15,2),
  codigo_autorizacao    varchar(20)
);
CREATE INDEX IF NOT EXISTS ressarcimento_item ON korva_fis.ressarcimento (id_apuracao_icms_item);
