-- What the C100 family of the EFD ICMS/IPI file reads around the notes: PIS, COFINS and ISSQN of the
-- items, imports, the note's other taxes, referenced documents, delivery places, carriers and bills.
--
-- Columns added to both note views (310):
--   base_calculo_pis, aliquota_pis, valor_pis, and the same for COFINS   the item's PIS and COFINS
--   base_calculo_issqn, aliquota_issqn, valor_issqn                      the ISSQN of a service item
-- to the entries:
--   regime_especial            1 = entered under a special regime (VL_DOC of CST 090 relieved items)
--   importacao                 1 = an imported item; tipo_documento_importacao (0 declaration,
--                              1 simplified declaration), numero_documento_importacao its number,
--                              numero_drawback the drawback act
--
-- Keys chosen here:
--   korva_nfe.nota_fiscal_imposto     (id_nota_fiscal, tipo_imposto): other taxes of a note; tipo_imposto
--                                     11 ISSQN, 5 IRRF, 6 social security
--   korva_nfe.nota_fiscal_devolucao   (id_nota_fiscal, id_nota_fiscal_devolvida): the notes an output note
--                                     returns
--   korva_pec.nota_fiscal_produtor    id_nota_fiscal_produtor; the producer notes of a livestock entry
--   korva_nfe.nota_fiscal_referencia  id_nota_fiscal_referencia; a fiscal coupon (modelo '2D', '02') or
--                                     CF-e SAT ('59') a note refers to: id_pdv the printer or equipment
--   korva_ven.ordem_venda             (420) gains id_entidade_entrega, the delivery place of the order
--   korva_nfe.nota_fiscal_transporte  id_nota_fiscal; the carrier of an output note
--   korva_fin.titulo_receber          id_titulo_receber; one installment of a receivable bill of an output
--                                     note, the bill being the note's titles of one documento
--   korva_fin.titulo_pagar            (310) gains id_nota_fiscal, especie, parcela and data_emissao: the
--                                     installments of a payable bill of an entry note; adiantamento 1 an
--                                     installment settled by an advance payment

ALTER TABLE korva_fis.v_nota_saida_icms
  ADD COLUMN IF NOT EXISTS base_calculo_pis    numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS aliquota_pis        numeric(9,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_pis           numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS base_calculo_cofins numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS aliquota_cofins     numeric(9,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_cofins        numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS base_calculo_issqn  numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS aliquota_issqn      numeric(7,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_issqn         numeric(15,2) DEFAULT 0;

ALTER TABLE korva_fis.v_nota_entrada_icms
  ADD COLUMN IF NOT EXISTS base_calculo_pis            numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS aliquota_pis                numeric(9,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_pis                   numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS base_calculo_cofins         numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS aliquota_cofins             numeric(9,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_cofins                numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS base_calculo_issqn          numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS aliquota_issqn              numeric(7,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_issqn                 numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS regime_especial             numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS importacao                  numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_documento_importacao   numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS numero_documento_importacao varchar(15),
  ADD COLUMN IF NOT EXISTS numero_drawback             varchar(20);

CREATE TABLE korva_nfe.nota_fiscal_imposto (
  id_nota_fiscal integer NOT NULL,
  tipo_imposto   integer NOT NULL,
  base_calculo   numeric(15,2) NOT NULL DEFAULT 0,
  valor          numeric(15,2) NOT NULL DEFAULT 0,
  valor_servico  numeric(15,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id_nota_fiscal, tipo_imposto)
);

CREATE TABLE korva_nfe.nota_fiscal_devolucao (
  id_nota_fiscal           integer NOT NULL,
  id_nota_fiscal_devolvida integer NOT NULL,
  PRIMARY KEY (id_nota_fiscal, id_nota_fiscal_devolvida)
);

CREATE TABLE korva_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor integer PRIMARY KEY,
  id_nota_fiscal          integer NOT NULL,
  id_entidade             integer,
  modelo                  varchar(2) NOT NULL DEFAULT '04',
  serie                   varchar(3),
  numero                  varchar(9) NOT NULL,
  data_emissao            date NOT NULL,
  chave_nfe               varchar(44)
);
CREATE INDEX nota_fiscal_produtor_nota ON korva_pec.nota_fiscal_produtor (id_nota_fiscal);

CREATE TABLE korva_nfe.nota_fiscal_referencia (
  id_nota_fiscal_referencia integer PRIMARY KEY,
  id_nota_fiscal            integer NOT NULL,
  modelo                    varchar(2) NOT NULL,
  id_pdv                    integer,
  numero                    varchar(9) NOT NULL,
  data_emissao              date NOT NULL,
  chave                     varchar(44)
);
CREATE INDEX nota_fiscal_referencia_nota ON korva_nfe.nota_fiscal_referencia (id_nota_fiscal);

ALTER TABLE korva_ven.ordem_venda
  ADD COLUMN IF NOT EXISTS id_entidade_entrega integer;

CREATE TABLE korva_nfe.nota_fiscal_transporte (
  id_nota_fiscal     integer PRIMARY KEY,
  id_transportador   integer NOT NULL,
  placa              varchar(7),
  uf_placa           char(2),
  quantidade_volumes integer DEFAULT 0,
  peso_bruto         numeric(15,3) DEFAULT 0,
  peso_liquido       numeric(15,3) DEFAULT 0
);

CREATE TABLE korva_fin.titulo_receber (
  id_titulo_receber integer PRIMARY KEY,
  codigo_empresa    integer NOT NULL,
  id_nota_fiscal    integer NOT NULL,
  especie           varchar(3) NOT NULL DEFAULT 'DUP',
  documento         varchar(20) NOT NULL,
  parcela           integer NOT NULL DEFAULT 1,
  data_emissao      date,
  data_vencimento   date NOT NULL,
  valor             numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX titulo_receber_nota ON korva_fin.titulo_receber (id_nota_fiscal);

ALTER TABLE korva_fin.titulo_pagar
  ADD COLUMN IF NOT EXISTS id_nota_fiscal integer,
  ADD COLUMN IF NOT EXISTS especie        varchar(3) DEFAULT 'DUP',
  ADD COLUMN IF NOT EXISTS parcela        integer DEFAULT 1,
  ADD COLUMN IF NOT EXISTS data_emissao   date,
  ADD COLUMN IF NOT EXISTS adiantamento   numeric(1) DEFAULT 0;
CREATE INDEX IF NOT EXISTS titulo_pagar_nota ON korva_fin.titulo_pagar (id_nota_fiscal);

ALTER TABLE korva_fis.v_nota_entrada_icms
  ADD COLUMN IF NOT EXISTS aliq_icms_interna_uf_destino numeric(7,4) DEFAULT 0;

-- The items of both note views with one set of columns, as block C reads them: tipo_nota 'S' output
-- or 'E' entry; data_periodo the date that places the note in a period (the issue date of an output,
-- the entry date of an entry); the ICMS relief and the interstate shares under one name each.
CREATE VIEW korva_fis.v_item_nota_efd AS
  SELECT 'S'::char(1) AS tipo_nota, s.id_nota_fiscal, s.id_item_nota, s.codigo_empresa, s.registro_efd, s.modelo,
         s.cod_sit, s.situacao_nfe, s.emissao_propria, s.serie, s.documento, s.chave_nfe, s.data_emissao,
         s.data_saida_entrada, s.data_emissao AS data_periodo, s.origem, s.uf_empresa, s.valor_total_nota,
         s.observacoes, s.id_entidade, s.uf, s.numero_item, s.codigo_produto, s.codigo_material, s.descricao,
         s.quantidade, s.unidade, s.valor_desconto, s.valor_despesas_acessorias, s.valor_frete,
         s.valor_total_produtos, s.valor_contabil, s.cfop, s.cod_cta_item, s.cst_icms, s.base_calculo_icms,
         s.aliquota_icms, s.valor_icms, s.valor_reducao AS valor_reducao_base, s.base_desoneracao_icms,
         s.aliquota_desoneracao_icms, s.aliq_desoneracao_reducao_icms, s.valor_desoneracao_icms,
         s.cod_ajuste_icms_desonerado, s.cst_ipi, s.base_calculo_ipi, s.aliquota_ipi, s.vlr_ipi_item,
         s.base_calculo_icms_st, s.aliquota_icms_st, s.valor_icms_st, s.vlr_combate_pobreza_tot,
         s.vlr_icms_inter_uf_destino_tot, s.vr_icms_inter_uf_rem_tot AS vlr_icms_inter_uf_rem_tot,
         s.aliq_icms_interna_uf_destino, s.base_credito_presumido, s.aliquota_credito_presumido,
         s.valor_credito_presumido, s.cod_ajuste_credito_presumido, s.valor_fundersul,
         CAST(0 AS numeric) AS diferencial_aliquota_icms, CAST(0 AS numeric) AS valor_icms_diferencial,
         CAST(NULL AS varchar) AS cod_ajuste_difal, CAST(NULL AS integer) AS id_categoria_nota_entrada,
         s.cst_pis, s.cst_cofins, s.base_calculo_pis, s.aliquota_pis, s.valor_pis, s.base_calculo_cofins,
         s.aliquota_cofins, s.valor_cofins, s.base_calculo_issqn, s.aliquota_issqn, s.valor_issqn,
         s.geraregistroitem, s.modalidade_frete, CAST(0 AS numeric) AS regime_especial,
         CAST(0 AS numeric) AS importacao, CAST(NULL AS numeric) AS tipo_documento_importacao,
         CAST(NULL AS varchar) AS numero_documento_importacao, CAST(NULL AS varchar) AS numero_drawback,
         s.tipo_item
    FROM korva_fis.v_nota_saida_icms s
  UNION ALL
  SELECT 'E'::char(1), e.id_nota_fiscal, e.id_item_nota, e.codigo_empresa, e.registro_efd, e.modelo,
         e.cod_sit, e.situacao_nfe, e.emissao_propria, e.serie, e.documento, e.chave_nfe, e.data_emissao,
         e.data_saida_entrada, e.data_saida_entrada, e.origem, e.uf_empresa, e.valor_total_nota,
         e.observacoes, e.id_entidade, e.uf, e.numero_item, e.codigo_produto, e.codigo_material, e.descricao,
         e.quantidade, e.unidade, e.valor_desconto, e.valor_despesas_acessorias, e.valor_frete,
         e.valor_total_produtos, e.valor_contabil, e.cfop, e.cod_cta_item, e.cst_icms, e.base_calculo_icms,
         e.aliquota_icms, e.valor_icms, e.valor_reducao_base_calculo, e.base_desoneracao_icms,
         e.aliq_desoneracao_icms, e.aliq_desoneracao_reducao_icms, e.valor_desoneracao_icms,
         e.cod_ajuste_icms_desonerado, e.cst_ipi, e.base_calculo_ipi, e.aliquota_ipi, e.vlr_ipi_item,
         e.base_calculo_icms_st, e.aliquota_icms_st, e.valor_icms_st, e.vlr_combate_pobreza_tot,
         e.vlr_icms_inter_uf_destino_tot, e.valor_icms_inter_uf_rem, e.aliq_icms_interna_uf_destino,
         e.base_credito_presumido, e.aliquota_credito_presumido, e.valor_credito_presumido,
         e.cod_ajuste_credito_presumido, CAST(0 AS numeric), e.diferencial_aliquota_icms,
         e.valor_icms_diferencial, e.cod_ajuste_difal, e.id_categoria_nota_entrada, e.cst_pis, e.cst_cofins,
         e.base_calculo_pis, e.aliquota_pis, e.valor_pis, e.base_calculo_cofins, e.aliquota_cofins,
         e.valor_cofins, e.base_calculo_issqn, e.aliquota_issqn, e.valor_issqn, e.geraregistroitem,
         e.modalidade_frete, e.regime_especial, e.importacao, e.tipo_documento_importacao,
         e.numero_documento_importacao, e.numero_drawback, CAST('P' AS char(1))
    FROM korva_fis.v_nota_entrada_icms e;
