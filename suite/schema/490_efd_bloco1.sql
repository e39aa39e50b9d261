-- What block 1 of the EFD ICMS/IPI file reads besides the records of 420 and 430: the indirect-export
-- purchases of a container, the contingency parameters of the own notes and the number voids, and the
-- bank movements that count as card or intermediary receipts.
--
-- Keys chosen here:
--   korva_ven.container_export_indireta  id_container_export_indireta; an input note (id_nota_fiscal of
--                                        korva_fis.v_nota_entrada_icms) bought for indirect export of a
--                                        product of a container, with its quantity and unit
--   korva_ven.parametros_nfe_contingencia id_parametros_nfe_contingencia; a contingency of a company
--                                        and series with its authorization number
--   korva_fis.v_nota_saida_icms,
--   korva_fis.v_nota_entrada_icms        (310) gain id_parametros_nfe_contingencia, the contingency an
--                                        own note was issued under
--   korva_mat.inutilizacao_nfe           id_inutilizacao_nfe; a void of NF-e numbers of a series
--   korva_fis.cte_inutilizacao           id_cte_inutilizacao; a void of CT-e numbers of a series
--   korva_fis.empresa_historico_bancario_efd (codigo_empresa, codigo_historico): the bank history codes
--                                        whose credits count in register 1601
--   korva_fin.especie_movimento          id_especie_movimento; tipo 'C' credit, 'D' debit
--   korva_fin.conta_corrente             id_conta_corrente; id_agencia its agency
--   korva_fin.movimento_bancario         id_movimento_bancario; origem 'B' manual, 'R' receivables,
--                                        'O' counterpart, 'C' bank statement
--   korva_fin.recebimento_titulo         id_recebimento_titulo; a title received through a movement
--   korva_fin.recebimento_titulo_cheque  id_recebimento_titulo_cheque; a cheque received through one

CREATE TABLE korva_ven.container_export_indireta (
  id_container_export_indireta integer PRIMARY KEY,
  id_container                 integer NOT NULL REFERENCES korva_ven.container,
  codigo_produto               varchar(30) NOT NULL,
  id_nota_fiscal               integer NOT NULL,
  quantidade                   numeric(17,6) NOT NULL DEFAULT 0,
  unidade                      varchar(6)
);
CREATE INDEX container_export_indireta_container ON korva_ven.container_export_indireta (id_container);

CREATE TABLE korva_ven.parametros_nfe_contingencia (
  id_parametros_nfe_contingencia integer PRIMARY KEY,
  codigo_empresa                 integer NOT NULL,
  serie                          varchar(3),
  numero_autorizacao             varchar(20),
  data_inicio                    timestamp(0) without time zone,
  data_fim                       timestamp(0) without time zone
);

ALTER TABLE korva_fis.v_nota_saida_icms
  ADD COLUMN IF NOT EXISTS id_parametros_nfe_contingencia integer;
ALTER TABLE korva_fis.v_nota_entrada_icms
  ADD COLUMN IF NOT EXISTS id_parametros_nfe_contingencia integer;

CREATE TABLE korva_mat.inutilizacao_nfe (
  id_inutilizacao_nfe integer PRIMARY KEY,
  codigo_empresa      integer NOT NULL,
  serie               varchar(3),
  numero_inicial      integer NOT NULL,
  numero_final        integer NOT NULL,
  data_criacao        timestamp(0) without time zone NOT NULL
);

CREATE TABLE korva_fis.cte_inutilizacao (
  id_cte_inutilizacao integer PRIMARY KEY,
  codigo_empresa      integer NOT NULL,
  serie               varchar(3),
  numero_inicial      integer NOT NULL,
  numero_final        integer NOT NULL,
  data_criacao        timestamp(0) without time zone NOT NULL
);

CREATE TABLE korva_fis.empresa_historico_bancario_efd (
  codigo_empresa   integer NOT NULL,
  codigo_historico integer NOT NULL,
  PRIMARY KEY (codigo_empresa, codigo_historico)
);

CREATE TABLE korva_fin.especie_movimento (
  id_especie_movimento integer PRIMARY KEY,
  descricao            varchar(60) NOT NULL,
  tipo                 char(1) NOT NULL DEFAULT 'C'
);

CREATE TABLE korva_fin.conta_corrente (
  id_conta_corrente integer PRIMARY KEY,
  codigo_empresa    integer NOT NULL,
  id_agencia        integer NOT NULL REFERENCES korva_fin.agencia,
  numero            varchar(20)
);

CREATE TABLE korva_fin.movimento_bancario (
  id_movimento_bancario integer PRIMARY KEY,
  codigo_empresa        integer NOT NULL,
  id_conta_corrente     integer NOT NULL REFERENCES korva_fin.conta_corrente,
  id_especie_movimento  integer NOT NULL REFERENCES korva_fin.especie_movimento,
  codigo_historico      integer,
  data_movimento        date NOT NULL,
  origem                char(1) NOT NULL DEFAULT 'B',
  valor                 numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX movimento_bancario_empresa_data ON korva_fin.movimento_bancario (codigo_empresa, data_movimento);

CREATE TABLE korva_fin.recebimento_titulo (
  id_recebimento_titulo integer PRIMARY KEY,
  id_movimento_bancario integer NOT NULL REFERENCES korva_fin.movimento_bancario,
  valor_bruto           numeric(15,2) NOT NULL DEFAULT 0
);

CREATE TABLE korva_fin.recebimento_titulo_cheque (
  id_recebimento_titulo_cheque integer PRIMARY KEY,
  id_movimento_bancario        integer NOT NULL REFERENCES korva_fin.movimento_bancario,
  valor                        numeric(15,2) NOT NULL DEFAULT 0
);

-- The documents an input note refers to (the supplies it settles): sequencial_nota_entrada the input
-- note (its id_nota_fiscal), nota_saida_relacionada an output note, nota_entrada_relacionada another
-- input note. Layout 017 lists them in 0450, C110 and C113.
CREATE TABLE korva_mat.nota_entrada_documentos (
  id_nota_entrada_documentos integer PRIMARY KEY,
  sequencial_nota_entrada    integer NOT NULL,
  nota_saida_relacionada     integer,
  nota_entrada_relacionada   integer
);
CREATE INDEX nota_entrada_documentos_nota ON korva_mat.nota_entrada_documentos (sequencial_nota_entrada);
