-- The Sintegra file's export records (85, 86) and its two groups of record 88: the Mato Grosso do Sul
-- group (items in and out, cattle entries, the accountant, the software house) and the GRF group of
-- São Paulo (items, notes, product codes and transport of the GRF entry notes).
--
-- Columns added:
--   exits                            registro_85, registro_86 (1: the note's rows go into that record)
--   notes of both tables             registro_88 with tipo_registro_88 (entries 'I', 'L', 'E', 'A';
--                                    exits 'C', 'R', 'I'): the MS group's records 88-01 and 88-02
--   entries                          registro_88st (1: a cattle entry of record 88ST)
--   korva_ven.invoice                data_aprovacao_documento, the date of the export registration
--   korva_mat.nota_entrada           the entry note as its book keeps it: its supplier, number, series,
--                                    species, origin ('F', 'E' ...), freight ('C' CIF, else FOB), carrier,
--                                    transport mode, vehicle plate and the plate's state, its cattle order
--   korva_pec.nota_fiscal_produtor   id_ordem_compra_gado and id_propriedade_rural: the order and the
--                                    rural property the producer's note belongs to
-- The categories' registro_88_grf (870) and livro_fiscal (850) mark the GRF notes of the book.
--
-- Keys chosen here:
--   korva_pec.ordem_compra_gado      id_ordem_compra_gado; a cattle purchase from a rural property
--   korva_pec.recebimento_gado       id_recebimento_gado; the reception of an order's cattle
--   korva_pec.pesagem_gado           id_pesagem_gado; the weighing of a reception
--   korva_fis.produto_sefaz_grf      codigo_produto; codigo_produto_grf the product's code in the GRF table
--   korva_ven.transportadora         codigo_transportadora; a carrier with its vehicle's plate and state
--   korva_mat.modalidade_transporte  id_modalidade_transporte; codigo_modalidade_transporte the GRF code
--                                    of the mode, utiliza_placa 1 when its vehicles carry a plate
--   korva_fis.classificacao_fiscal   codigo_classificacao_fiscal; codigo_ncm the NCM of the class
--   korva.configuracao_implantacao   chave; the settings of one deployment of the suite (the software
--                                    house that record 88SF names: SINTEGRA_88SF_NOME, _CNPJ, _CPF,
--                                    _FONE, _EMAIL)
ALTER TABLE korva_fis.v_nota_saida_icms
  ADD COLUMN IF NOT EXISTS registro_85      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS registro_86      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS registro_88      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_registro_88 char(1) DEFAULT 'I';

ALTER TABLE korva_fis.v_nota_entrada_icms
  ADD COLUMN IF NOT EXISTS registro_88      numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_registro_88 char(1) DEFAULT 'I',
  ADD COLUMN IF NOT EXISTS registro_88st    numeric(1) DEFAULT 0;

ALTER TABLE korva_ven.invoice
  ADD COLUMN IF NOT EXISTS data_aprovacao_documento date;

CREATE TABLE korva_pec.ordem_compra_gado (
  id_ordem_compra_gado integer PRIMARY KEY,
  codigo_empresa       integer NOT NULL,
  id_propriedade_rural integer NOT NULL REFERENCES korva_pec.propriedade_rural,
  data_ordem           date NOT NULL
);

CREATE TABLE korva_pec.recebimento_gado (
  id_recebimento_gado  integer PRIMARY KEY,
  id_ordem_compra_gado integer NOT NULL REFERENCES korva_pec.ordem_compra_gado,
  data_recebimento     date NOT NULL,
  quantidade_cabecas   integer
);
CREATE INDEX recebimento_gado_ordem ON korva_pec.recebimento_gado (id_ordem_compra_gado);

CREATE TABLE korva_pec.pesagem_gado (
  id_pesagem_gado     integer PRIMARY KEY,
  id_recebimento_gado integer NOT NULL REFERENCES korva_pec.recebimento_gado,
  data_pesagem        date NOT NULL,
  peso                numeric(15,3)
);
CREATE INDEX pesagem_gado_recebimento ON korva_pec.pesagem_gado (id_recebimento_gado);

ALTER TABLE korva_pec.nota_fiscal_produtor
  ADD COLUMN IF NOT EXISTS id_ordem_compra_gado integer REFERENCES korva_pec.ordem_compra_gado,
  ADD COLUMN IF NOT EXISTS id_propriedade_rural integer REFERENCES korva_pec.propriedade_rural;

CREATE TABLE korva_ven.transportadora (
  codigo_transportadora integer PRIMARY KEY,
  razao_social          varchar(100) NOT NULL,
  cgc                   varchar(18),
  inscricao_estadual    varchar(20),
  uf                    char(2),
  placa_veiculo         varchar(8),
  uf_placa              char(2)
);

CREATE TABLE korva_mat.modalidade_transporte (
  id_modalidade_transporte     integer PRIMARY KEY,
  descricao                    varchar(60) NOT NULL,
  codigo_modalidade_transporte varchar(1) NOT NULL,
  utiliza_placa                numeric(1) NOT NULL DEFAULT 0
);

ALTER TABLE korva_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS codigo_fornecedor        integer REFERENCES korva_mat.fornecedor,
  ADD COLUMN IF NOT EXISTS nota_entrada             varchar(20),
  ADD COLUMN IF NOT EXISTS serie                    varchar(3),
  ADD COLUMN IF NOT EXISTS especie                  varchar(5),
  ADD COLUMN IF NOT EXISTS origem                   varchar(2),
  ADD COLUMN IF NOT EXISTS tipo_frete               char(1),
  ADD COLUMN IF NOT EXISTS codigo_transportadora    integer REFERENCES korva_ven.transportadora,
  ADD COLUMN IF NOT EXISTS id_modalidade_transporte integer REFERENCES korva_mat.modalidade_transporte,
  ADD COLUMN IF NOT EXISTS placa_veiculo            varchar(8),
  ADD COLUMN IF NOT EXISTS uf_placa                 char(2),
  ADD COLUMN IF NOT EXISTS id_ordem_compra_gado     integer REFERENCES korva_pec.ordem_compra_gado;

CREATE TABLE korva_fis.produto_sefaz_grf (
  codigo_produto     varchar(30) PRIMARY KEY,
  codigo_produto_grf varchar(14) NOT NULL
);

CREATE TABLE korva_fis.classificacao_fiscal (
  codigo_classificacao_fiscal varchar(10) PRIMARY KEY,
  codigo_ncm                  varchar(8) NOT NULL,
  descricao                   varchar(200)
);

CREATE TABLE korva.configuracao_implantacao (
  chave varchar(60) PRIMARY KEY,
  valor varchar(200)
);

GRANT SELECT, INSERT, UPDATE, DELETE ON korva_pec.ordem_compra_gado, korva_pec.recebimento_gado,
  korva_pec.pesagem_gado, korva_ven.transportadora, korva_mat.modalidade_transporte, korva_fis.produto_sefaz_grf,
  korva_fis.classificacao_fiscal, korva.configuracao_implantacao TO "KORVA_USER";

-- The entry items of the GRF file: items of the entry notes marked for it, not cancelled or denied, of
-- companies of São Paulo, with the company's document and registration; numero_item_grf numbers the
-- items of a note in product code, then item order.
CREATE VIEW korva_fis.v_sintegra_itens_grf AS
  SELECT n.id_item_nota, n.id_nota_fiscal, n.codigo_empresa, n.data_saida_entrada, n.cnpj_cpf, n.ie, n.uf,
         n.modelo, n.serie, n.documento, n.cfop, n.numero_item, n.codigo_produto, n.quantidade,
         n.base_calculo_icms_st, n.valor_icms_st, e.cgc AS cnpj_empresa, e.inscricao_estadual AS inscricao_empresa,
         e.uf AS uf_empresa,
         CAST(row_number() OVER (PARTITION BY n.id_nota_fiscal
                                 ORDER BY n.codigo_produto COLLATE "C", n.numero_item, n.id_item_nota) AS integer)
           AS numero_item_grf
    FROM korva_fis.v_nota_entrada_icms n
    JOIN korva_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
   WHERE n.registro_88_grf = 1 AND e.uf = 'SP' AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G');
GRANT SELECT ON korva_fis.v_sintegra_itens_grf TO "KORVA_USER";
