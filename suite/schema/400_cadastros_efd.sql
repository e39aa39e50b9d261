-- Records that block 0 of the EFD ICMS/IPI file lists besides the documents: participants (entities,
-- suppliers, customers, rural producers, bank agencies, countries), items (products, materials, their
-- units, unit conversions and families, the change log of their descriptions), fixed assets of the
-- CIAP ledger with their categories, acquisition accounts and cost objects, operation natures, and
-- the stock and saved inventory that the inventory option of the file reads.
--
-- Keys chosen here:
--   korva_fis.pais                     codigo_pais, the country's BACEN number (1058 Brazil);
--                                      codigo_bacen the same as five digits, codigo_siscomex three
--   korva_ven.entidade                 (310) gains codigo_pais (a korva_fis.pais code; empty = Brazil);
--                                      its city is codigo_municipio, the IBGE code (7 digits)
--   korva_fin.cliente                  codigo_cliente; id_entidade the customer's entity (one each)
--   korva_pec.pecuarista               id_pecuarista; id_entidade the producer's entity (one each);
--                                      tipo_pessoa as the producer is registered ('F', 'J', 'A', 'C')
--   korva_pec.propriedade_rural        id_propriedade_rural; id_pecuarista its producer; cnpj_cpf the
--                                      document the property is registered under; inscricao_produtor
--                                      its producer state registration
--   korva_fin.agencia                  id_agencia; cnpj (any punctuation) is how the scratch lists
--                                      name an agency: its digits against a number padded to 14
--   korva_mat.unidade_medida           codigo_unidade_medida (the unit's code, 'UN', 'KG' ...)
--   korva_mat.familia                  codigo_familia
--   korva_fis.tipo_item_efd            codigo, the EFD item type ('00' ... '10', '99')
--   korva_mat.material                 codigo_material; tipo_material 'M' material, 'P' the material
--                                      of a finished product; situacao 'A' active, 'B' blocked
--   korva_ven.produto                  codigo_produto (the item code of the notes' outputs);
--                                      codigo_material its material; principal 1 the main product
--                                      of that material
--   korva_mat.conversao_unidade        (codigo_material, codigo_unidade_medida): how many of the
--                                      material's own unit one unit of codigo_unidade_medida holds
--   korva.parametro_log                id_parametro_log (korva.sq_parametro_log); a change of one
--                                      column of one record: tabela 'KORVA_VEN.PRODUTO' or
--                                      'KORVA_MAT.MATERIAL', campo the column, chave the record's key
--                                      as text (the product code, the material code)
--   korva_mat.natureza_operacao        cfop
--   korva_fis.conta_contabil           (300/500) gains data_cadastro and grupo_conta (the nature of
--                                      the account: '01' assets ... '09' others)
--   korva_fis.categoria                (310) gains codigo_conta_contabil_aquisicao, the
--                                      codigo_conta_contabil of its acquisition account
--   korva_ger.objeto_custo             id_objeto_custo; codigo the cost centre's code
--   korva_fis.bem                      id_bem; codigo_bem unique per company; id_bem_principal the
--                                      asset it is a component of; sequencial_item_entrada the
--                                      id_item_nota of its entry item (korva_mat.item_entrada)
--   korva_fis.conta_corrente_ciap      id_conta_corrente_ciap (korva_fis.sq_conta_corrente_ciap);
--                                      (id_bem, numero_parcela, data_referencia) unique
--   korva_mat.almoxarifado             id_almoxarifado; terceiros 0 own stock held by the company,
--                                      1 own stock held by id_entidade_relacionada, 2 stock of that
--                                      entity held by the company
--   korva_mat.estoque                  (codigo_material, id_almoxarifado, data): the balance after the
--                                      day's movements
--   korva_fis.inventario_efd           id_inventario_efd (korva_fis.sq_inventario_efd)
--   korva.config_korva                 (010) gains data_inicio_cest, from which CEST codes are written

CREATE SCHEMA IF NOT EXISTS korva_pec;
CREATE SCHEMA IF NOT EXISTS korva_ger;
DO $$
DECLARE
  s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['korva_pec', 'korva_ger'] LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO "KORVA_USER"', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO "KORVA_USER"', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO "KORVA_USER"', s);
  END LOOP;
END $$;

-- ---- Participants -----------------------------------------------------------------------------------

CREATE TABLE korva_fis.pais (
  codigo_pais     integer PRIMARY KEY,
  nome            varchar(60) NOT NULL,
  codigo_bacen    varchar(5),
  codigo_siscomex varchar(3)
);
INSERT INTO korva_fis.pais (codigo_pais, nome, codigo_bacen, codigo_siscomex) VALUES
  (1058, 'Brasil', '01058', '105'), (639, 'Argentina', '00639', '063'), (1589, 'Chile', '01589', '158'),
  (5860, 'Paraguai', '05860', '586'), (8451, 'Uruguai', '08451', '845'), (2496, 'Estados Unidos', '02496', '249'),
  (1600, 'China', '01600', '160'), (230, 'Alemanha', '00230', '023'), (6076, 'Portugal', '06076', '607');

ALTER TABLE korva_ven.entidade
  ADD COLUMN IF NOT EXISTS codigo_pais integer;

-- Customers; an output note carries its own customer code (korva_fis.v_nota_saida_icms.codigo_cliente).
CREATE TABLE korva_fin.cliente (
  codigo_cliente integer PRIMARY KEY,
  id_entidade    integer NOT NULL UNIQUE REFERENCES korva_ven.entidade,
  situacao       char(1) NOT NULL DEFAULT 'A'
);

-- Rural producers and their properties: a natural-person partner's state registration is the producer
-- registration of a property.
CREATE TABLE korva_pec.pecuarista (
  id_pecuarista integer PRIMARY KEY,
  id_entidade   integer NOT NULL UNIQUE REFERENCES korva_ven.entidade,
  tipo_pessoa   char(1) NOT NULL DEFAULT 'F'
);

CREATE TABLE korva_pec.propriedade_rural (
  id_propriedade_rural integer PRIMARY KEY,
  id_pecuarista        integer NOT NULL REFERENCES korva_pec.pecuarista,
  nome                 varchar(100) NOT NULL,
  cnpj_cpf             varchar(18),
  inscricao_produtor   varchar(20),
  codigo_municipio     varchar(7),
  uf                   char(2)
);
CREATE INDEX propriedade_rural_pecuarista ON korva_pec.propriedade_rural (id_pecuarista);

-- Bank agencies (participants of the card and intermediary payments).
CREATE TABLE korva_fin.agencia (
  id_agencia       integer PRIMARY KEY,
  codigo_banco     varchar(5),
  codigo_agencia   varchar(10) NOT NULL,
  nome             varchar(100) NOT NULL,
  cnpj             varchar(18),
  codigo_pais      integer DEFAULT 1058,
  uf               char(2),
  codigo_municipio varchar(7),
  endereco         varchar(100),
  bairro           varchar(60)
);
CREATE INDEX agencia_cnpj ON korva_fin.agencia (translate(cnpj, './-', ''));

-- ---- Items --------------------------------------------------------------------------------------------

CREATE TABLE korva_mat.unidade_medida (
  codigo_unidade_medida varchar(6) PRIMARY KEY,
  descricao             varchar(60) NOT NULL
);

-- Families of materials; imprime_inventario 1 = its materials are listed in the inventory.
CREATE TABLE korva_mat.familia (
  codigo_familia     integer PRIMARY KEY,
  descricao          varchar(100) NOT NULL,
  imprime_inventario numeric(1) NOT NULL DEFAULT 1
);

CREATE TABLE korva_fis.tipo_item_efd (
  codigo    varchar(2) PRIMARY KEY,
  descricao varchar(60) NOT NULL
);
INSERT INTO korva_fis.tipo_item_efd (codigo, descricao) VALUES
  ('00', 'Mercadoria para Revenda'), ('01', 'Matéria-prima'), ('02', 'Embalagem'),
  ('03', 'Produto em Processo'), ('04', 'Produto Acabado'), ('05', 'Subproduto'),
  ('06', 'Produto Intermediário'), ('07', 'Material de Uso e Consumo'), ('08', 'Ativo Imobilizado'),
  ('09', 'Serviços'), ('10', 'Outros insumos'), ('99', 'Outras');

-- Materials. classificacao_fiscal the NCM; codigo_genero the item genre (two digits); codigo_servico
-- the service list code; aliquota_icms_interna the internal ICMS rate; padrao_codigo_barras the bar
-- code standard ('UI' an internal code, not a GTIN); aplicacao_direta 1 = consumed where bought, not
-- stocked; codigo_classificacao_item the class of an energy or communication item.
CREATE TABLE korva_mat.material (
  codigo_material           integer PRIMARY KEY,
  nome                      varchar(120) NOT NULL,
  tipo_material             char(1) NOT NULL DEFAULT 'M' CHECK (tipo_material IN ('M', 'P')),
  codigo_unidade_medida     varchar(6) NOT NULL REFERENCES korva_mat.unidade_medida,
  classificacao_fiscal      varchar(10),
  tipo_item_efd             varchar(2) REFERENCES korva_fis.tipo_item_efd,
  codigo_genero             varchar(2),
  codigo_servico            varchar(5),
  ex_ipi                    varchar(3),
  aliquota_icms_interna     numeric(7,4),
  padrao_codigo_barras      varchar(5),
  codigo_familia            integer REFERENCES korva_mat.familia,
  situacao                  char(1) NOT NULL DEFAULT 'A',
  aplicacao_direta          numeric(1) NOT NULL DEFAULT 0,
  custo_mercado             numeric(17,6) DEFAULT 0,
  codigo_classificacao_item varchar(4),
  data_cadastro             date
);

-- Products: the items of the outputs, each on a material. descricao_faturamento and
-- descricao_exportacao the texts of the invoices and of the export invoices; movimentacao_producao
-- 'M' = its production is posted on the product account.
CREATE TABLE korva_ven.produto (
  codigo_produto         varchar(30) PRIMARY KEY,
  codigo_material        integer REFERENCES korva_mat.material,
  descricao              varchar(120) NOT NULL,
  descricao_faturamento  varchar(120),
  descricao_exportacao   varchar(120),
  codigo_barras          varchar(30),
  classificacao_fiscal   varchar(10),
  codigo_unidade_medida  varchar(6) REFERENCES korva_mat.unidade_medida,
  cest                   varchar(9),
  principal              numeric(1) NOT NULL DEFAULT 1,
  movimentacao_producao  char(1),
  data_cadastro          date
);
CREATE INDEX produto_material ON korva_ven.produto (codigo_material);

CREATE TABLE korva_mat.conversao_unidade (
  codigo_material       integer NOT NULL REFERENCES korva_mat.material,
  codigo_unidade_medida varchar(6) NOT NULL REFERENCES korva_mat.unidade_medida,
  fator_conversao       numeric(17,6),
  PRIMARY KEY (codigo_material, codigo_unidade_medida)
);

-- Change log of records: every change of a logged column, with its old and new value.
CREATE SEQUENCE korva.sq_parametro_log;
CREATE TABLE korva.parametro_log (
  id_parametro_log bigint PRIMARY KEY DEFAULT nextval('korva.sq_parametro_log'),
  tabela           varchar(61) NOT NULL,
  campo            varchar(30) NOT NULL,
  chave            varchar(100) NOT NULL,
  valor_anterior   varchar(4000),
  valor_novo       varchar(4000),
  data             timestamp(0) without time zone NOT NULL,
  usuario          varchar(128)
);
ALTER SEQUENCE korva.sq_parametro_log OWNED BY korva.parametro_log.id_parametro_log;
CREATE INDEX parametro_log_registro ON korva.parametro_log (tabela, chave, data);

ALTER TABLE korva.config_korva
  ADD COLUMN IF NOT EXISTS data_inicio_cest date;

-- Operation natures by CFOP, with the texts of the CFOP table.
CREATE TABLE korva_mat.natureza_operacao (
  cfop      integer PRIMARY KEY,
  descricao varchar(250) NOT NULL
);
INSERT INTO korva_mat.natureza_operacao (cfop, descricao) VALUES
  (1101, 'Compra para industrialização ou produção rural'),
  (1102, 'Compra para comercialização'),
  (1201, 'Devolução de venda de produção do estabelecimento'),
  (1202, 'Devolução de venda de mercadoria adquirida ou recebida de terceiros'),
  (1253, 'Compra de energia elétrica por estabelecimento comercial'),
  (1303, 'Aquisição de serviço de comunicação por estabelecimento comercial'),
  (1353, 'Aquisição de serviço de transporte por estabelecimento comercial'),
  (1403, 'Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária'),
  (1411, 'Devolução de venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária'),
  (1551, 'Compra de bem para o ativo imobilizado'),
  (1556, 'Compra de material para uso ou consumo'),
  (1603, 'Ressarcimento de ICMS retido por substituição tributária'),
  (1913, 'Retorno de mercadoria ou bem remetido para demonstração, mostruário ou treinamento'),
  (1949, 'Outra entrada de mercadoria ou prestação de serviço não especificada'),
  (2101, 'Compra para industrialização ou produção rural'),
  (2102, 'Compra para comercialização'),
  (2202, 'Devolução de venda de mercadoria adquirida ou recebida de terceiros'),
  (2403, 'Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária'),
  (2411, 'Devolução de venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária'),
  (2551, 'Compra de bem para o ativo imobilizado'),
  (2556, 'Compra de material para uso ou consumo'),
  (2603, 'Ressarcimento de ICMS retido por substituição tributária'),
  (2949, 'Outra entrada de mercadoria ou prestação de serviço não especificada'),
  (5101, 'Venda de produção do estabelecimento'),
  (5102, 'Venda de mercadoria adquirida ou recebida de terceiros'),
  (5202, 'Devolução de compra para comercialização'),
  (5353, 'Prestação de serviço de transporte a estabelecimento comercial'),
  (5403, 'Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária, na condição de contribuinte substituto'),
  (5405, 'Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária, na condição de contribuinte substituído'),
  (5910, 'Remessa em bonificação, doação ou brinde'),
  (5912, 'Remessa de mercadoria ou bem para demonstração, mostruário ou treinamento'),
  (5915, 'Remessa de mercadoria ou bem para conserto ou reparo'),
  (5929, 'Lançamento efetuado em decorrência de emissão de documento fiscal relativo a operação ou prestação também registrada em equipamento Emissor de Cupom Fiscal - ECF'),
  (5949, 'Outra saída de mercadoria ou prestação de serviço não especificado'),
  (6102, 'Venda de mercadoria adquirida ou recebida de terceiros'),
  (6108, 'Venda de mercadoria adquirida ou recebida de terceiros, destinada a não contribuinte'),
  (6403, 'Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária, na condição de contribuinte substituto'),
  (6949, 'Outra saída de mercadoria ou prestação de serviço não especificado'),
  (7102, 'Venda de mercadoria adquirida ou recebida de terceiros'),
  (7949, 'Outra saída de mercadoria ou prestação de serviço não especificado');

-- ---- Ledger accounts, assets and cost objects ----------------------------------------------------------

ALTER TABLE korva_fis.conta_contabil
  ADD COLUMN IF NOT EXISTS data_cadastro date,
  ADD COLUMN IF NOT EXISTS grupo_conta   varchar(2);

ALTER TABLE korva_fis.categoria
  ADD COLUMN IF NOT EXISTS codigo_conta_contabil_aquisicao integer;

CREATE TABLE korva_ger.objeto_custo (
  id_objeto_custo integer PRIMARY KEY,
  codigo_empresa  integer,
  codigo          varchar(20) NOT NULL,
  descricao       varchar(100) NOT NULL,
  ativo           numeric(1) NOT NULL DEFAULT 1,
  data_cadastro   date
);

-- Fixed assets. valor_original_ciap the ICMS of the acquisition that the CIAP ledger credits,
-- valor_base_ciap its base; localizacao where and how the asset is used; vida_util in years.
CREATE TABLE korva_fis.bem (
  id_bem                  integer PRIMARY KEY,
  codigo_empresa          integer NOT NULL,
  codigo_bem              varchar(30) NOT NULL,
  descricao               varchar(200) NOT NULL,
  id_categoria            integer REFERENCES korva_fis.categoria,
  id_bem_principal        integer REFERENCES korva_fis.bem,
  data_aquisicao          date,
  data_baixa              date,
  valor_original_ciap     numeric(15,2) DEFAULT 0,
  valor_base_ciap         numeric(15,2) DEFAULT 0,
  sequencial_item_entrada integer,
  id_objeto_custo         integer REFERENCES korva_ger.objeto_custo,
  localizacao             varchar(400),
  vida_util               numeric(3),
  UNIQUE (codigo_empresa, codigo_bem)
);

-- CIAP installments of an asset: the credit of its month (ativo 0 an installment not taken).
CREATE SEQUENCE korva_fis.sq_conta_corrente_ciap;
CREATE TABLE korva_fis.conta_corrente_ciap (
  id_conta_corrente_ciap integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_conta_corrente_ciap'),
  id_bem                 integer NOT NULL REFERENCES korva_fis.bem,
  numero_parcela         integer NOT NULL,
  valor                  numeric(15,2) NOT NULL DEFAULT 0,
  data_referencia        date NOT NULL,
  ativo                  numeric(1) NOT NULL DEFAULT 1,
  UNIQUE (id_bem, numero_parcela, data_referencia)
);
ALTER SEQUENCE korva_fis.sq_conta_corrente_ciap OWNED BY korva_fis.conta_corrente_ciap.id_conta_corrente_ciap;
CREATE INDEX conta_corrente_ciap_data ON korva_fis.conta_corrente_ciap (data_referencia);

-- ---- Stock and the saved inventory ---------------------------------------------------------------------

CREATE TABLE korva_mat.almoxarifado (
  id_almoxarifado         integer PRIMARY KEY,
  codigo_empresa          integer NOT NULL,
  codigo_almoxarifado     varchar(10) NOT NULL,
  descricao               varchar(100) NOT NULL,
  terceiros               numeric(1) NOT NULL DEFAULT 0,
  id_entidade_relacionada integer
);

CREATE TABLE korva_mat.estoque (
  codigo_material integer NOT NULL REFERENCES korva_mat.material,
  id_almoxarifado integer NOT NULL REFERENCES korva_mat.almoxarifado,
  data            date NOT NULL,
  quantidade      numeric(17,6) NOT NULL DEFAULT 0,
  custo_medio     numeric(17,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (codigo_material, id_almoxarifado, data)
);

-- The inventory items the inventory editor saved for a company (its code as text), period and
-- inventory date.
CREATE SEQUENCE korva_fis.sq_inventario_efd;
CREATE TABLE korva_fis.inventario_efd (
  id_inventario_efd   integer PRIMARY KEY,
  empresa             varchar(10) NOT NULL,
  data_inicial        date NOT NULL,
  data_final          date NOT NULL,
  data_base           date NOT NULL,
  cod_item            varchar(60),
  descricao           varchar(200),
  unid                varchar(6),
  qtd                 numeric(17,6),
  vl_unit             numeric(17,6),
  vl_item             numeric(15,2),
  ind_prop            numeric(1),
  cod_part            varchar(20),
  codigo_almoxarifado varchar(10)
);
ALTER SEQUENCE korva_fis.sq_inventario_efd OWNED BY korva_fis.inventario_efd.id_inventario_efd;
CREATE INDEX inventario_efd_periodo ON korva_fis.inventario_efd (empresa, data_inicial, data_final, data_base);
