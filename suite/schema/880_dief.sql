-- The DIEF of Pará: the declaration's extra column, the Anexo III lines and their revenue codes, the
-- expense and stock categories of the previous year with their account mappings, and the ICMS-ST
-- operation code of a nature of operation.
--
-- Keys chosen here:
--   korva_fis.dief_outras_obrigacoes   id_dief_outras_obrigacoes; codigo the revenue code (unique)
--   korva_fis.dief_anexo_iii           id_dief_anexo_iii (korva_fis.sq_dief_anexo_iii); one line per
--                                      period and revenue code
--   korva_fis.parametros_despesas_dief id_parametros_despesas_dief; codigo_despesa_dief the category
--   korva_fis.despesas_contas_dief     (id_parametros_despesas_dief, codigo_conta_contabil)
--   korva_fis.parametros_estoque_dief  id_parametros_estoque_dief; codigo_estoque_dief the category
--   korva_fis.estoque_contas_dief      (id_parametros_estoque_dief, codigo_conta_contabil)
--
-- Columns added:
--   korva_fis.apuracao_icms            gera_dados_ano_anterior (1: the February file carries the
--                                      previous year)
--   korva_mat.natureza_operacao        operacao_st_dief (1 to 4, the Anexo II operation; null: none)
ALTER TABLE korva_fis.apuracao_icms
  ADD COLUMN IF NOT EXISTS gera_dados_ano_anterior numeric(1) DEFAULT 0;

ALTER TABLE korva_mat.natureza_operacao
  ADD COLUMN IF NOT EXISTS operacao_st_dief integer;

CREATE TABLE korva_fis.dief_outras_obrigacoes (
  id_dief_outras_obrigacoes integer PRIMARY KEY,
  codigo                    integer NOT NULL UNIQUE CHECK (codigo BETWEEN 0 AND 9999),
  descricao                 varchar(200) NOT NULL
);
INSERT INTO korva_fis.dief_outras_obrigacoes (id_dief_outras_obrigacoes, codigo, descricao) VALUES
  (1, 1113, 'ICMS Normal - Antecipação'),
  (2, 1120, 'ICMS Substituição Tributária - Operações Internas'),
  (3, 1210, 'ICMS Diferencial de Alíquota'),
  (4, 1317, 'ICMS Importação'),
  (5, 1325, 'ICMS Antecipação Especial');

CREATE SEQUENCE korva_fis.sq_dief_anexo_iii;
CREATE TABLE korva_fis.dief_anexo_iii (
  id_dief_anexo_iii         integer PRIMARY KEY,
  id_apuracao_icms          integer NOT NULL REFERENCES korva_fis.apuracao_icms ON DELETE CASCADE,
  id_dief_outras_obrigacoes integer NOT NULL REFERENCES korva_fis.dief_outras_obrigacoes,
  valor                     numeric(15,2) NOT NULL,
  ressarcimento             numeric(15,2) DEFAULT 0,
  valor_total               numeric(15,2),
  UNIQUE (id_apuracao_icms, id_dief_outras_obrigacoes)
);

-- The previous year's categories, in the file's order.
CREATE VIEW korva_fis.v_despesas_dief AS
  SELECT v.id, v.despesa
    FROM (VALUES (1, 'Salários, Ordenados e Encargos'), (2, 'Pró-Labore'), (3, 'Aluguéis'),
                 (4, 'Energia Elétrica'), (5, 'Água e Esgoto'), (6, 'Telefone e Comunicação'),
                 (7, 'Combustíveis e Lubrificantes'), (8, 'Fretes e Carretos'),
                 (9, 'Serviços de Terceiros'), (10, 'Outras Despesas')) AS v(id, despesa);

CREATE VIEW korva_fis.v_estoque_dief AS
  SELECT v.id, v.estoque
    FROM (VALUES (1, 'Mercadorias para Revenda'), (2, 'Matérias-Primas e Materiais'),
                 (3, 'Mercadorias de Terceiros em Poder do Contribuinte')) AS v(id, estoque);

CREATE TABLE korva_fis.parametros_despesas_dief (
  id_parametros_despesas_dief integer PRIMARY KEY,
  codigo_despesa_dief         integer NOT NULL
);
CREATE TABLE korva_fis.despesas_contas_dief (
  id_parametros_despesas_dief integer NOT NULL REFERENCES korva_fis.parametros_despesas_dief,
  codigo_conta_contabil       integer NOT NULL,
  PRIMARY KEY (id_parametros_despesas_dief, codigo_conta_contabil)
);
CREATE TABLE korva_fis.parametros_estoque_dief (
  id_parametros_estoque_dief integer PRIMARY KEY,
  codigo_estoque_dief        integer NOT NULL
);
CREATE TABLE korva_fis.estoque_contas_dief (
  id_parametros_estoque_dief integer NOT NULL REFERENCES korva_fis.parametros_estoque_dief,
  codigo_conta_contabil      integer NOT NULL,
  PRIMARY KEY (id_parametros_estoque_dief, codigo_conta_contabil)
);
