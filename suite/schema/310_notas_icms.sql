-- Invoice items read by the ICMS/IPI apuração, and the registers around them.
--
-- korva_fis.v_nota_saida_icms and korva_fis.v_nota_entrada_icms are the invoice-item views of the suite,
-- kept here as tables that fixtures and the demo fill: one row per item, with its note's columns
-- repeated on every item of the note.
--
-- Keys chosen here:
--   korva_fis.v_nota_saida_icms, v_nota_entrada_icms   id_item_nota (korva_nfe.sq_item_nota, one
--                                      numbering for both); id_nota_fiscal (korva_nfe.sq_nota_fiscal)
--                                      groups the items of a note
--   korva_ven.item_saida_produto       view: the product items of the outputs (tipo_item 'P')
--   korva_mat.item_nota_servico        view: the service items of the outputs (tipo_item 'S')
--   korva_mat.item_entrada             view: the entry items
--   korva_nfe.item_nota                view: every item of both; its updates reach the item's table
--   korva_ven.entidade                 id_entidade
--   korva_mat.fornecedor               codigo_fornecedor; id_entidade the supplier's entity
--   korva_mat.estado                   uf
--   korva_mat.categoria_nota_entrada   id_categoria_nota_entrada
--   korva_ven.categoria_pedido         id_categoria_pedido
--   korva_ven.categoria_ajustes_efd    id_categoria_ajustes_efd; (id_categoria_pedido, uf, finalidade)
--   korva_ven.parametros               codigo_empresa
--   korva_fis.categoria                id_categoria (asset categories)
--   korva_fis.conta_contabil           (codigo_empresa, classificacao)
--   korva_fis.filial                   (codigo_empresa, codigo_empresa_filial)
--   korva_fin.pdv                      id_pdv
--   korva_fis.reducao_z                id_reducao_z
--   korva_mat.nota_saida               id_nota_fiscal
--   korva_fis.observacao_livro         id_observacao_livro (korva_fis.sq_observacao_livro)
--   korva_nfe.nota_fiscal_ajuste       id_nota_fiscal_ajuste (korva_nfe.sq_nota_fiscal_ajuste)
--   korva_pcp.linha_producao           id_linha_producao
--   korva_pcp.tabela_pcp               id_tabela_pcp
--   korva_fin.titulo_pagar             id_titulo_pagar; id_apuracao_icms the apuração whose tax it pays
--   korva_fin.custo_titulo_pagar       id_custo_titulo_pagar; id_titulo_pagar its title
--   korva.usuario_empresa              (usuario, codigo_empresa)
--
-- Situation of an own electronic note (situacao_nfe): 'A' authorized, 'C' cancelled, 'G' denied,
-- 'I' number voided, 'D' being typed ("Em Digitação"), 'P' being processed ("Em Processamento").
-- forma_emissao: 'Normal', or a contingency form 'Contigencia', 'SCAN', 'DPEC', 'FS-DA'.
-- cod_sit: the EFD situation code ('00' regular ... '02' cancelled, '04' denied, '05' voided).

CREATE SEQUENCE korva_nfe.sq_item_nota;
CREATE SEQUENCE korva_nfe.sq_nota_fiscal;

CREATE TABLE korva_fis.v_nota_saida_icms (
  id_item_nota                  integer PRIMARY KEY DEFAULT nextval('korva_nfe.sq_item_nota'),
  id_nota_fiscal                integer NOT NULL,
  codigo_empresa                integer NOT NULL,
  tipo_item                     char(1) NOT NULL DEFAULT 'P' CHECK (tipo_item IN ('P', 'S')),
  -- note
  registro_efd                  varchar(4) DEFAULT 'C100',
  modelo                        varchar(2) DEFAULT '55',
  cod_sit                       varchar(2) DEFAULT '00',
  situacao_nfe                  char(1) DEFAULT 'A',
  forma_emissao                 varchar(20) DEFAULT 'Normal',
  emissao_propria               numeric(1) DEFAULT 1,
  especie                       varchar(5) DEFAULT 'NFE',
  serie                         varchar(3),
  subserie                      varchar(3),
  documento                     varchar(20),
  chave_nfe                     varchar(44),
  data_emissao                  date NOT NULL,
  data_saida_entrada            date,
  origem                        varchar(2),
  id_categoria_pedido           integer,
  categoria                     varchar(60),
  id_pdv                        integer,
  uf_empresa                    char(2),
  valor_total_nota              numeric(15,2),
  observacoes                   varchar(4000),
  -- participant
  id_entidade                   integer,
  cnpj_cpf                      varchar(18),
  ie                            varchar(20),
  razao_social                  varchar(100),
  codigo_municipio              varchar(7),
  uf                            char(2),
  tipo_pessoa                   char(1),
  inscricao_suframa             varchar(9),
  validade_suframa              date,
  simples_nacional              numeric(1) DEFAULT 0,
  consumidor_final              numeric(1) DEFAULT 0,
  -- item
  numero_item                   integer,
  ncm                           varchar(8),
  codigo_produto                varchar(30),
  descricao                     varchar(200),
  quantidade                    numeric(17,6),
  unidade                       varchar(6),
  valor_unitario                numeric(17,6),
  valor_desconto                numeric(15,2) DEFAULT 0,
  valor_despesas_acessorias     numeric(15,2) DEFAULT 0,
  valor_frete                   numeric(15,2) DEFAULT 0,
  valor_total_produtos          numeric(15,2) DEFAULT 0,
  valor_contabil                numeric(15,2) DEFAULT 0,
  isenta_valor_contabil         numeric(1) DEFAULT 0,
  cfop                          integer,
  cod_cta_item                  varchar(60),
  -- ICMS
  cst_icms                      numeric(3),
  base_calculo_icms             numeric(15,2) DEFAULT 0,
  aliquota_icms                 numeric(7,4) DEFAULT 0,
  aliquota_reducao_icms         numeric(7,4) DEFAULT 0,
  valor_icms                    numeric(15,2) DEFAULT 0,
  valor_icms_outras             numeric(15,2) DEFAULT 0,
  valor_icms_isentas            numeric(15,2) DEFAULT 0,
  valor_reducao                 numeric(15,2) DEFAULT 0,
  -- ICMS relief
  base_desoneracao_icms         numeric(15,2) DEFAULT 0,
  aliquota_desoneracao_icms     numeric(7,4) DEFAULT 0,
  aliq_desoneracao_reducao_icms numeric(7,4) DEFAULT 0,
  valor_desoneracao_icms        numeric(15,2) DEFAULT 0,
  motivo_desoneracao_icms       varchar(2),
  cod_ajuste_icms_desonerado    varchar(10),
  -- IPI
  cst_ipi                       numeric(2),
  base_calculo_ipi              numeric(15,2) DEFAULT 0,
  aliquota_ipi                  numeric(7,4) DEFAULT 0,
  vlr_ipi_item                  numeric(15,2) DEFAULT 0,
  valor_ipi_isentas             numeric(15,2) DEFAULT 0,
  valor_ipi_outras              numeric(15,2) DEFAULT 0,
  -- ICMS-ST
  base_calculo_icms_st          numeric(15,2) DEFAULT 0,
  aliquota_icms_st              numeric(7,4) DEFAULT 0,
  aliquota_reducao_st           numeric(7,4) DEFAULT 0,
  valor_icms_st                 numeric(15,2) DEFAULT 0,
  -- DIFAL and FCP of sales to final consumers in another state
  base_calculo_icms_uf_destino  numeric(15,2) DEFAULT 0,
  aliq_int_reducao_dest_difal   numeric(7,4) DEFAULT 0,
  aliq_icms_interna_uf_destino  numeric(7,4) DEFAULT 0,
  aliquota_icms_inter           numeric(7,4) DEFAULT 0,
  vr_icms_inter_uf_rem_tot      numeric(15,2) DEFAULT 0,
  vlr_icms_inter_uf_destino_tot numeric(15,2) DEFAULT 0,
  vlr_combate_pobreza_tot       numeric(15,2) DEFAULT 0,
  -- presumed or granted credit
  base_credito_presumido        numeric(15,2) DEFAULT 0,
  aliquota_credito_presumido    numeric(7,4) DEFAULT 0,
  valor_credito_presumido       numeric(15,2) DEFAULT 0,
  cod_ajuste_credito_presumido  varchar(10),
  id_historico_cred_presumido   integer,
  cod_ajuste_presumido_apuracao varchar(10),
  gera_estorno_debito_indevido  numeric(1) DEFAULT 0,
  valor_estorno_debito_indevido numeric(15,2) DEFAULT 0,
  -- state funds
  valor_fundersul               numeric(15,2) DEFAULT 0,
  valor_fundeinfra              numeric(15,2) DEFAULT 0,
  -- PIS/COFINS
  cst_pis                       varchar(2),
  cst_cofins                    varchar(2),
  -- conference of the item
  conferido                     numeric(1) DEFAULT 0,
  usuario_conferido             varchar(128),
  data_conferido                timestamp(0) without time zone
);
CREATE INDEX v_nota_saida_icms_periodo ON korva_fis.v_nota_saida_icms (codigo_empresa, data_emissao);
CREATE INDEX v_nota_saida_icms_nota ON korva_fis.v_nota_saida_icms (id_nota_fiscal);

CREATE TABLE korva_fis.v_nota_entrada_icms (
  id_item_nota                   integer PRIMARY KEY DEFAULT nextval('korva_nfe.sq_item_nota'),
  id_nota_fiscal                 integer NOT NULL,
  codigo_empresa                 integer NOT NULL,
  -- note
  registro_efd                   varchar(4) DEFAULT 'C100',
  modelo                         varchar(2) DEFAULT '55',
  cod_sit                        varchar(2) DEFAULT '00',
  situacao_nfe                   char(1),
  forma_emissao                  varchar(20) DEFAULT 'Normal',
  emissao_propria                numeric(1) DEFAULT 0,
  especie                        varchar(5) DEFAULT 'NFE',
  serie                          varchar(3),
  subserie                       varchar(3),
  documento                      varchar(20),
  chave_nfe                      varchar(44),
  data_emissao                   date,
  data_saida_entrada             date NOT NULL,
  origem                         varchar(2),
  id_categoria_nota_entrada      integer,
  categoria                      varchar(60),
  uf_empresa                     char(2),
  valor_total_nota               numeric(15,2),
  valor_difal                    numeric(15,2) DEFAULT 0,
  observacoes                    varchar(4000),
  -- participant
  id_entidade                    integer,
  cnpj_cpf                       varchar(18),
  ie                             varchar(20),
  razao_social                   varchar(100),
  codigo_municipio               varchar(7),
  uf                             char(2),
  tipo_pessoa                    char(1),
  inscricao_suframa              varchar(9),
  validade_suframa               date,
  simples_nacional               numeric(1) DEFAULT 0,
  consumidor_final               numeric(1) DEFAULT 0,
  -- item
  numero_item                    integer,
  codigo_material                integer,
  ncm                            varchar(8),
  codigo_produto                 varchar(30),
  descricao                      varchar(200),
  quantidade                     numeric(17,6),
  unidade                        varchar(6),
  valor_unitario                 numeric(17,6),
  valor_desconto                 numeric(15,2) DEFAULT 0,
  valor_despesas_acessorias      numeric(15,2) DEFAULT 0,
  valor_frete                    numeric(15,2) DEFAULT 0,
  valor_total_produtos           numeric(15,2) DEFAULT 0,
  valor_contabil                 numeric(15,2) DEFAULT 0,
  cfop                           integer,
  cod_cta_item                   varchar(60),
  -- asset bought (ledger of fixed assets)
  codigo_bem_inicial             varchar(30),
  id_categoria_bem               integer,
  -- ICMS
  cst_icms                       numeric(3),
  base_calculo_icms              numeric(15,2) DEFAULT 0,
  aliquota_icms                  numeric(7,4) DEFAULT 0,
  aliquota_reducao_icms          numeric(7,4) DEFAULT 0,
  valor_icms                     numeric(15,2) DEFAULT 0,
  valor_icms_outras              numeric(15,2) DEFAULT 0,
  valor_icms_isentas             numeric(15,2) DEFAULT 0,
  valor_icms_outras_gia          numeric(15,2) DEFAULT 0,
  valor_reducao_base_calculo     numeric(15,2) DEFAULT 0,
  -- ICMS relief
  base_desoneracao_icms          numeric(15,2) DEFAULT 0,
  base_calculo_desoneracao_icms  numeric(15,2) DEFAULT 0,
  aliq_desoneracao_icms          numeric(7,4) DEFAULT 0,
  aliq_desoneracao_reducao_icms  numeric(7,4) DEFAULT 0,
  desoneracao_valor_icms         numeric(15,2) DEFAULT 0,
  valor_desoneracao_icms         numeric(15,2) DEFAULT 0,
  valor_desoneracao              numeric(15,2) DEFAULT 0,
  motivo_desoneracao_icms        varchar(2),
  cod_ajuste_icms_desonerado     varchar(10),
  -- IPI
  cst_ipi                        numeric(2),
  base_calculo_ipi               numeric(15,2) DEFAULT 0,
  aliquota_ipi                   numeric(7,4) DEFAULT 0,
  vlr_ipi_item                   numeric(15,2) DEFAULT 0,
  valor_ipi_isentas              numeric(15,2) DEFAULT 0,
  valor_ipi_outras               numeric(15,2) DEFAULT 0,
  valor_ipi_outras_gia           numeric(15,2) DEFAULT 0,
  -- ICMS-ST
  base_calculo_icms_st           numeric(15,2) DEFAULT 0,
  aliquota_icms_st               numeric(7,4) DEFAULT 0,
  aliquota_reducao_st            numeric(7,4) DEFAULT 0,
  valor_icms_st                  numeric(15,2) DEFAULT 0,
  valor_icms_st_substituido      numeric(15,2) DEFAULT 0,
  -- rate difference owed on the entry (use and consumption, fixed assets)
  diferencial_aliquota_icms      numeric(7,4) DEFAULT 0,
  valor_icms_diferencial         numeric(15,4) DEFAULT 0,
  cod_ajuste_difal               varchar(10),
  -- DIFAL and FCP of a returned sale to a final consumer in another state
  valor_icms_inter_uf_destino    numeric(15,2) DEFAULT 0,
  valor_icms_inter_uf_rem        numeric(15,2) DEFAULT 0,
  vlr_icms_inter_uf_destino_tot  numeric(15,2) DEFAULT 0,
  vlr_combate_pobreza_tot        numeric(15,2) DEFAULT 0,
  -- presumed or granted credit
  base_credito_presumido         numeric(15,2) DEFAULT 0,
  aliquota_credito_presumido     numeric(7,4) DEFAULT 0,
  valor_credito_presumido        numeric(15,2) DEFAULT 0,
  cod_ajuste_credito_presumido   varchar(10),
  id_historico_cred_presumido    integer,
  cod_ajuste_presumido_apuracao  varchar(10),
  -- PIS/COFINS
  cst_pis                        varchar(2),
  cst_cofins                     varchar(2),
  -- conference of the item
  conferido                      numeric(1) DEFAULT 0,
  usuario_conferido              varchar(128),
  data_conferido                 timestamp(0) without time zone
);
CREATE INDEX v_nota_entrada_icms_periodo ON korva_fis.v_nota_entrada_icms (codigo_empresa, data_saida_entrada);
CREATE INDEX v_nota_entrada_icms_nota ON korva_fis.v_nota_entrada_icms (id_nota_fiscal);

-- The item tables of the suite, over the same rows. Simple views: updates go to the rows.
CREATE VIEW korva_ven.item_saida_produto AS
  SELECT id_item_nota, id_nota_fiscal, codigo_empresa, codigo_produto, cfop,
         cod_ajuste_credito_presumido, id_historico_cred_presumido, cod_ajuste_presumido_apuracao,
         cod_ajuste_icms_desonerado, base_credito_presumido, aliquota_credito_presumido,
         valor_credito_presumido
    FROM korva_fis.v_nota_saida_icms
   WHERE tipo_item = 'P';

CREATE VIEW korva_mat.item_nota_servico AS
  SELECT id_item_nota, id_nota_fiscal, codigo_empresa, codigo_produto, cfop,
         cod_ajuste_credito_presumido, id_historico_cred_presumido, cod_ajuste_presumido_apuracao,
         cod_ajuste_icms_desonerado, base_credito_presumido, aliquota_credito_presumido,
         valor_credito_presumido
    FROM korva_fis.v_nota_saida_icms
   WHERE tipo_item = 'S';

CREATE VIEW korva_mat.item_entrada AS
  SELECT id_item_nota, id_nota_fiscal, codigo_empresa, codigo_material, cfop, codigo_bem_inicial,
         id_categoria_bem, cod_ajuste_credito_presumido, id_historico_cred_presumido,
         cod_ajuste_presumido_apuracao, cod_ajuste_icms_desonerado, base_credito_presumido,
         aliquota_credito_presumido, valor_credito_presumido
    FROM korva_fis.v_nota_entrada_icms;

-- Every item, outputs ('S') and entries ('E').
CREATE VIEW korva_nfe.item_nota AS
  SELECT id_item_nota, id_nota_fiscal, codigo_empresa, 'S'::char(1) AS tipo_nota,
         cod_ajuste_credito_presumido, cod_ajuste_presumido_apuracao, id_historico_cred_presumido,
         aliquota_credito_presumido, valor_credito_presumido, base_credito_presumido,
         cod_ajuste_icms_desonerado, conferido, usuario_conferido, data_conferido
    FROM korva_fis.v_nota_saida_icms
  UNION ALL
  SELECT id_item_nota, id_nota_fiscal, codigo_empresa, 'E'::char(1),
         cod_ajuste_credito_presumido, cod_ajuste_presumido_apuracao, id_historico_cred_presumido,
         aliquota_credito_presumido, valor_credito_presumido, base_credito_presumido,
         cod_ajuste_icms_desonerado, conferido, usuario_conferido, data_conferido
    FROM korva_fis.v_nota_entrada_icms;

-- An update of korva_nfe.item_nota changes the item where it is kept (the key and the note stay).
CREATE FUNCTION korva_nfe.item_nota_atualiza() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
BEGIN
  UPDATE korva_fis.v_nota_saida_icms
     SET cod_ajuste_credito_presumido  = NEW.cod_ajuste_credito_presumido,
         cod_ajuste_presumido_apuracao = NEW.cod_ajuste_presumido_apuracao,
         id_historico_cred_presumido   = NEW.id_historico_cred_presumido,
         aliquota_credito_presumido    = NEW.aliquota_credito_presumido,
         valor_credito_presumido       = NEW.valor_credito_presumido,
         base_credito_presumido        = NEW.base_credito_presumido,
         cod_ajuste_icms_desonerado    = NEW.cod_ajuste_icms_desonerado,
         conferido                     = NEW.conferido,
         usuario_conferido             = NEW.usuario_conferido,
         data_conferido                = NEW.data_conferido
   WHERE id_item_nota = OLD.id_item_nota;
  IF NOT FOUND THEN
    UPDATE korva_fis.v_nota_entrada_icms
       SET cod_ajuste_credito_presumido  = NEW.cod_ajuste_credito_presumido,
           cod_ajuste_presumido_apuracao = NEW.cod_ajuste_presumido_apuracao,
           id_historico_cred_presumido   = NEW.id_historico_cred_presumido,
           aliquota_credito_presumido    = NEW.aliquota_credito_presumido,
           valor_credito_presumido       = NEW.valor_credito_presumido,
           base_credito_presumido        = NEW.base_credito_presumido,
           cod_ajuste_icms_desonerado    = NEW.cod_ajuste_icms_desonerado,
           conferido                     = NEW.conferido,
           usuario_conferido             = NEW.usuario_conferido,
           data_conferido                = NEW.data_conferido
     WHERE id_item_nota = OLD.id_item_nota;
    IF NOT FOUND THEN
      RETURN NULL;
    END IF;
  END IF;
  RETURN NEW;
END $$;

CREATE TRIGGER item_nota_atualiza INSTEAD OF UPDATE ON korva_nfe.item_nota
  FOR EACH ROW EXECUTE FUNCTION korva_nfe.item_nota_atualiza();

-- Entities (customers, suppliers, the accounting office).
CREATE TABLE korva_ven.entidade (
  id_entidade      integer PRIMARY KEY,
  codigo_entidade  integer,
  nome             varchar(100) NOT NULL,
  fantasia         varchar(60),
  tipo_pessoa      char(1) DEFAULT 'J',
  cgc              varchar(18),
  rg_inscricao     varchar(20),
  uf               char(2),
  codigo_municipio varchar(7),
  email            varchar(100),
  telefone         varchar(20)
);

CREATE TABLE korva_mat.fornecedor (
  codigo_fornecedor integer PRIMARY KEY,
  id_entidade       integer NOT NULL REFERENCES korva_ven.entidade,
  razao_social      varchar(100),
  uf                char(2),
  situacao          char(1) NOT NULL DEFAULT 'A'
);
CREATE INDEX fornecedor_entidade ON korva_mat.fornecedor (id_entidade);

-- States: codigo_uf_gia the state's code in the GIA.
CREATE TABLE korva_mat.estado (
  uf            char(2) PRIMARY KEY,
  nome          varchar(40) NOT NULL,
  codigo_uf_gia varchar(2),
  codigo_ibge   varchar(2)
);
INSERT INTO korva_mat.estado (uf, nome, codigo_uf_gia, codigo_ibge) VALUES
  ('AC', 'Acre', '01', '12'), ('AL', 'Alagoas', '02', '27'), ('AP', 'Amapá', '03', '16'),
  ('AM', 'Amazonas', '04', '13'), ('BA', 'Bahia', '05', '29'), ('CE', 'Ceará', '06', '23'),
  ('DF', 'Distrito Federal', '07', '53'), ('ES', 'Espírito Santo', '08', '32'),
  ('GO', 'Goiás', '10', '52'), ('MA', 'Maranhão', '12', '21'), ('MT', 'Mato Grosso', '13', '51'),
  ('MS', 'Mato Grosso do Sul', '28', '50'), ('MG', 'Minas Gerais', '14', '31'),
  ('PA', 'Pará', '15', '15'), ('PB', 'Paraíba', '16', '25'), ('PR', 'Paraná', '17', '41'),
  ('PE', 'Pernambuco', '18', '26'), ('PI', 'Piauí', '19', '22'),
  ('RJ', 'Rio de Janeiro', '22', '33'), ('RN', 'Rio Grande do Norte', '20', '24'),
  ('RS', 'Rio Grande do Sul', '21', '43'), ('RO', 'Rondônia', '23', '11'),
  ('RR', 'Roraima', '24', '14'), ('SC', 'Santa Catarina', '25', '42'),
  ('SP', 'São Paulo', '26', '35'), ('SE', 'Sergipe', '27', '28'), ('TO', 'Tocantins', '29', '17'),
  ('EX', 'Exterior', '99', '99');

-- Entry categories: codigo_ajuste_dif_aliquota the C197 code of the rate difference of their notes.
CREATE TABLE korva_mat.categoria_nota_entrada (
  id_categoria_nota_entrada  integer PRIMARY KEY,
  descricao                  varchar(100) NOT NULL,
  codigo_ajuste_dif_aliquota varchar(10)
);

-- Order categories of the outputs and their EFD adjustments per state; finalidade 'FI' FUNDEINFRA.
CREATE TABLE korva_ven.categoria_pedido (
  id_categoria_pedido integer PRIMARY KEY,
  descricao           varchar(100) NOT NULL
);

CREATE TABLE korva_ven.categoria_ajustes_efd (
  id_categoria_ajustes_efd integer PRIMARY KEY,
  id_categoria_pedido      integer NOT NULL REFERENCES korva_ven.categoria_pedido,
  uf                       char(2) NOT NULL,
  finalidade               varchar(2) NOT NULL,
  id_historico_icms        integer,
  codigo_ajuste_doc_fiscal varchar(10),
  UNIQUE (id_categoria_pedido, uf, finalidade)
);

-- Sales parameters of a company. recolhimento_fundeinfra 'A' the FUNDEINFRA contribution is settled in
-- the apuração; dia_vencimento_fundeinfra its due day in the month after the period.
CREATE TABLE korva_ven.parametros (
  codigo_empresa                integer PRIMARY KEY REFERENCES korva_fis.empresa,
  gerar_contribuicao_fundeinfra numeric(1) DEFAULT 0,
  recolhimento_fundeinfra       char(1),
  dia_vencimento_fundeinfra     numeric(2) DEFAULT 20
);

-- Asset categories.
CREATE TABLE korva_fis.categoria (
  id_categoria integer PRIMARY KEY,
  descricao    varchar(100) NOT NULL
);

-- Ledger accounts by the classification the items carry (cod_cta_item).
CREATE TABLE korva_fis.conta_contabil (
  codigo_empresa integer NOT NULL,
  classificacao  varchar(60) NOT NULL,
  conta          varchar(60) NOT NULL,
  descricao      varchar(100),
  PRIMARY KEY (codigo_empresa, classificacao)
);

-- Branches of a company.
CREATE TABLE korva_fis.filial (
  codigo_empresa        integer NOT NULL,
  codigo_empresa_filial integer NOT NULL,
  PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);

-- Points of sale and their fiscal-printer reductions.
CREATE TABLE korva_fin.pdv (
  id_pdv         integer PRIMARY KEY,
  codigo_empresa integer NOT NULL,
  codigo_pdv     varchar(10) NOT NULL,
  serie_nota     varchar(3)
);

CREATE TABLE korva_fis.reducao_z (
  id_reducao_z   integer PRIMARY KEY,
  id_pdv         integer NOT NULL REFERENCES korva_fin.pdv,
  codigo_empresa integer NOT NULL,
  data           date NOT NULL
);

-- Output notes of the materials module (their point of sale).
CREATE TABLE korva_mat.nota_saida (
  id_nota_fiscal integer PRIMARY KEY,
  codigo_empresa integer NOT NULL,
  id_pdv         integer
);

-- Book observations of a note.
CREATE SEQUENCE korva_fis.sq_observacao_livro;
CREATE TABLE korva_fis.observacao_livro (
  id_observacao_livro integer PRIMARY KEY DEFAULT nextval('korva_fis.sq_observacao_livro'),
  id_nota_fiscal      integer NOT NULL,
  observacao          varchar(4000)
);
ALTER SEQUENCE korva_fis.sq_observacao_livro OWNED BY korva_fis.observacao_livro.id_observacao_livro;

-- Document adjustments (C197/D197) of a note line; tipo_ajuste 'PC' those of the CAT 66/2018 rule.
CREATE SEQUENCE korva_nfe.sq_nota_fiscal_ajuste;
CREATE TABLE korva_nfe.nota_fiscal_ajuste (
  id_nota_fiscal_ajuste integer PRIMARY KEY DEFAULT nextval('korva_nfe.sq_nota_fiscal_ajuste'),
  id_apuracao_icms      integer,
  id_nota_fiscal        integer NOT NULL,
  tipo_nota             char(1),
  cfop                  integer,
  cst                   numeric(3),
  tipo_ajuste           varchar(2),
  cod_ajuste            varchar(10),
  decricao              varchar(200),
  aliquota_icms         numeric(7,4) DEFAULT 0,
  base_calculo_icms     numeric(15,2) DEFAULT 0,
  valor_icms            numeric(15,2) DEFAULT 0,
  outros_valores        numeric(15,2) DEFAULT 0,
  id_observacao_livro   integer
);
CREATE INDEX nota_fiscal_ajuste_nota ON korva_nfe.nota_fiscal_ajuste (id_nota_fiscal);
ALTER SEQUENCE korva_nfe.sq_nota_fiscal_ajuste OWNED BY korva_nfe.nota_fiscal_ajuste.id_nota_fiscal_ajuste;

-- Production lines and their production plans (block K checks).
CREATE TABLE korva_pcp.linha_producao (
  id_linha_producao integer PRIMARY KEY,
  codigo_empresa    integer NOT NULL,
  descricao         varchar(100),
  dias_producao     integer DEFAULT 0
);

CREATE TABLE korva_pcp.tabela_pcp (
  id_tabela_pcp     integer PRIMARY KEY,
  id_linha_producao integer NOT NULL REFERENCES korva_pcp.linha_producao,
  data_programacao  date NOT NULL,
  situacao          char(1) DEFAULT 'A',
  data_fechamento   timestamp(0) without time zone
);

-- Payable titles (the tax of a partial apuração) and their cost lines.
CREATE TABLE korva_fin.titulo_pagar (
  id_titulo_pagar  integer PRIMARY KEY,
  codigo_empresa   integer NOT NULL,
  id_apuracao_icms integer,
  documento        varchar(20),
  data_vencimento  date,
  valor            numeric(15,2) DEFAULT 0
);
CREATE INDEX titulo_pagar_apuracao ON korva_fin.titulo_pagar (id_apuracao_icms);

CREATE TABLE korva_fin.custo_titulo_pagar (
  id_custo_titulo_pagar integer PRIMARY KEY,
  id_titulo_pagar       integer NOT NULL REFERENCES korva_fin.titulo_pagar,
  centro_custo          varchar(20),
  valor                 numeric(15,2) DEFAULT 0
);

-- Companies a user may see: a user without rows sees every company; one with rows sees those whose
-- permitido is 1 (korva.permissao_empresa).
CREATE TABLE korva.usuario_empresa (
  usuario        varchar(128) NOT NULL,
  codigo_empresa integer NOT NULL,
  permitido      numeric(1) NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX usuario_empresa_chave ON korva.usuario_empresa (upper(usuario), codigo_empresa);
