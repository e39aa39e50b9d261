-- What the adjustment entries of the ICMS ledger keep besides their amount, read by block E of the
-- EFD ICMS/IPI file (E112, E113): the additional information (the collection document or legal
-- process behind an entry) and the fiscal documents of an entry with their item lines; and the EFD
-- document models those documents name.
--
-- Keys chosen here:
--   korva_fis.historico_icms_inf_adicionais  id_hist_icms_adicionais (korva_fis.sq_hist_icms_inf_adicional);
--                                            id_apuracao_icms_item its entry
--   korva_fis.historico_icms_doc             id_historico_icms_doc (korva_fis.sq_hist_icms_docs);
--                                            id_apuracao_icms_item its entry
--   korva_fis.historico_icms_doc_itens       id_doc_item (korva_fis.sq_hist_icms_doc_itens);
--                                            id_historico_icms_doc its document
--   korva_fis.modelo_documento_efd           id_modelo_documento_efd; codigo the EFD model code
--   The details go with their entry (on delete cascade).
--
-- origem_processo: 0 Sefaz, 1 federal court, 2 state court, 9 other. tipo of a document: 'E' entrada,
-- 'S' saída. eletronico 1: a model with an access key.

CREATE TABLE IF NOT EXISTS korva_fis.modelo_documento_efd (
  id_modelo_documento_efd integer PRIMARY KEY,
  codigo                  varchar(2) NOT NULL,
  descricao               varchar(200) NOT NULL,
  eletronico              numeric(1) DEFAULT 0
);
INSERT INTO korva_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES
  (1, '01', 'Nota Fiscal', 0),
  (2, '1B', 'Nota Fiscal Avulsa', 0),
  (3, '04', 'Nota Fiscal de Produtor', 0),
  (4, '06', 'Nota Fiscal/Conta de Energia Elétrica', 0),
  (5, '07', 'Nota Fiscal de Serviço de Transporte', 0),
  (6, '08', 'Conhecimento de Transporte Rodoviário de Cargas', 0),
  (7, '21', 'Nota Fiscal de Serviço de Comunicação', 0),
  (8, '22', 'Nota Fiscal de Serviço de Telecomunicação', 0),
  (9, '2D', 'Cupom Fiscal emitido por ECF', 0),
  (10, '55', 'Nota Fiscal Eletrônica', 1),
  (11, '57', 'Conhecimento de Transporte Eletrônico', 1),
  (12, '59', 'Cupom Fiscal Eletrônico - CF-e SAT', 1),
  (13, '63', 'Bilhete de Passagem Eletrônico', 1),
  (14, '65', 'Nota Fiscal de Consumidor Eletrônica', 1),
  (15, '66', 'Nota Fiscal de Energia Elétrica Eletrônica', 1),
  (16, '67', 'Conhecimento de Transporte Eletrônico para Outros Serviços', 1)
ON CONFLICT DO NOTHING;

CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_hist_icms_inf_adicional;
CREATE TABLE IF NOT EXISTS korva_fis.historico_icms_inf_adicionais (
  id_hist_icms_adicionais integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_hist_icms_inf_adicional'),
  id_apuracao_icms_item   integer NOT NULL REFERENCES korva_fis.apuracao_icms_item ON DELETE CASCADE,
  documento_arrecadacao   varchar(60),
  numero_processo         varchar(60),
  origem_processo         numeric(1) DEFAULT 0,
  descricao               varchar(4000),
  descricao_complementar  varchar(4000)
);
CREATE INDEX IF NOT EXISTS historico_icms_inf_adicionais_item
  ON korva_fis.historico_icms_inf_adicionais (id_apuracao_icms_item);

CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_hist_icms_docs;
CREATE TABLE IF NOT EXISTS korva_fis.historico_icms_doc (
  id_historico_icms_doc integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_hist_icms_docs'),
  id_apuracao_icms_item integer NOT NULL REFERENCES korva_fis.apuracao_icms_item ON DELETE CASCADE,
  id_entidade_emitente  integer,
  numero_documento      numeric(15),
  tipo                  char(1) DEFAULT 'E' CHECK (tipo IN ('E', 'S')),
  serie                 varchar(4),
  subserie              varchar(3),
  emissao               date,
  chave_acesso          varchar(44),
  modelo                integer REFERENCES korva_fis.modelo_documento_efd
);
CREATE INDEX IF NOT EXISTS historico_icms_doc_item ON korva_fis.historico_icms_doc (id_apuracao_icms_item);

CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_hist_icms_doc_itens;
CREATE TABLE IF NOT EXISTS korva_fis.historico_icms_doc_itens (
  id_doc_item           integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_hist_icms_doc_itens'),
  id_historico_icms_doc integer NOT NULL REFERENCES korva_fis.historico_icms_doc ON DELETE CASCADE,
  codigo_material       integer,
  valor_ajuste          numeric(15,2)
);
CREATE INDEX IF NOT EXISTS historico_icms_doc_itens_doc ON korva_fis.historico_icms_doc_itens (id_historico_icms_doc);
