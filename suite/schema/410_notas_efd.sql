-- What the EFD ICMS/IPI registers read of the invoice views besides the apuração's columns, the note
-- rows over them, and the transport documents of the outputs.
--
-- Every register family selects its documents from korva_fis.v_nota_saida_icms and
-- korva_fis.v_nota_entrada_icms (310) by registro_efd: 'C100' notes of models 01, 1B, 04, 55 and 65;
-- 'C400' fiscal-printer coupons (model 2D; id_pdv the printer, documento the coupon's COO); 'C500'
-- electricity, water and gas notes (06, 28, 29, 66); 'C800' CF-e SAT (59; id_pdv the SAT equipment);
-- 'D100' transport documents (07, 08, 57, 67 ...); 'D500' communication and telecommunication notes
-- (21, 22).
--
-- Keys chosen here:
--   korva_nfe.nota_fiscal      view, one row per note of both tables: id_nota_fiscal (shared by both
--                              tables through korva_nfe.sq_nota_fiscal), tipo_nota 'S' output or 'E'
--                              entry, the note's columns as its first item carries them
--   korva_fis.cte              id_cte; id_nota_fiscal the output note (register D100) it documents;
--                              the start and end cities are korva_fin.cidade codes (that table comes
--                              later in the load, so no foreign key)
--
-- Columns added to both views:
--   geraregistroitem           1 = the item line is listed in the item registers and in block 0
--   gtin                       the item's GTIN as the note carries it ('SEM GTIN' when none)
--   modalidade_frete           the note's freight mode (0 issuer, 1 recipient, 2 third party, 9 none)
--   tipo_ligacao, codigo_grupo_tensao   connection type and voltage group of an electricity note
-- to the outputs: codigo_material (the product's material), codigo_cliente (the note's customer),
--   sub_operacao ('exp' an export line);
-- to the entries: id_propriedade_rural (the rural property of a producer's note),
--   codigo_municipio_origem, codigo_municipio_destino (IBGE codes of a transport document's route).

ALTER TABLE korva_fis.v_nota_saida_icms
  ADD COLUMN IF NOT EXISTS geraregistroitem    numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS gtin                varchar(14),
  ADD COLUMN IF NOT EXISTS modalidade_frete    numeric(1) DEFAULT 9,
  ADD COLUMN IF NOT EXISTS tipo_ligacao        numeric(2),
  ADD COLUMN IF NOT EXISTS codigo_grupo_tensao numeric(2),
  ADD COLUMN IF NOT EXISTS codigo_material     integer,
  ADD COLUMN IF NOT EXISTS codigo_cliente      integer,
  ADD COLUMN IF NOT EXISTS sub_operacao        varchar(5);

ALTER TABLE korva_fis.v_nota_entrada_icms
  ADD COLUMN IF NOT EXISTS geraregistroitem         numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS gtin                     varchar(14),
  ADD COLUMN IF NOT EXISTS modalidade_frete         numeric(1) DEFAULT 9,
  ADD COLUMN IF NOT EXISTS tipo_ligacao             numeric(2),
  ADD COLUMN IF NOT EXISTS codigo_grupo_tensao      numeric(2),
  ADD COLUMN IF NOT EXISTS id_propriedade_rural     integer,
  ADD COLUMN IF NOT EXISTS codigo_municipio_origem  varchar(7),
  ADD COLUMN IF NOT EXISTS codigo_municipio_destino varchar(7);

CREATE INDEX IF NOT EXISTS v_nota_saida_icms_produto ON korva_fis.v_nota_saida_icms (codigo_produto);
CREATE INDEX IF NOT EXISTS v_nota_entrada_icms_material ON korva_fis.v_nota_entrada_icms (codigo_material);

-- The notes themselves: one row per id_nota_fiscal, from its first item.
CREATE VIEW korva_nfe.nota_fiscal AS
  SELECT DISTINCT ON (n.id_nota_fiscal)
         n.id_nota_fiscal, n.tipo_nota, n.codigo_empresa, n.registro_efd, n.modelo, n.cod_sit, n.situacao_nfe,
         n.emissao_propria, n.serie, n.documento, n.chave_nfe, n.data_emissao, n.data_saida_entrada, n.origem,
         n.id_entidade, n.cnpj_cpf, n.ie, n.razao_social, n.uf, n.tipo_pessoa, n.valor_total_nota,
         n.observacoes
    FROM (SELECT s.id_nota_fiscal, 'S'::char(1) AS tipo_nota, s.codigo_empresa, s.registro_efd, s.modelo, s.cod_sit,
                 s.situacao_nfe, s.emissao_propria, s.serie, s.documento, s.chave_nfe, s.data_emissao,
                 s.data_saida_entrada, s.origem, s.id_entidade, s.cnpj_cpf, s.ie, s.razao_social, s.uf,
                 s.tipo_pessoa, s.valor_total_nota, s.observacoes, s.id_item_nota
            FROM korva_fis.v_nota_saida_icms s
          UNION ALL
          SELECT e.id_nota_fiscal, 'E'::char(1), e.codigo_empresa, e.registro_efd, e.modelo, e.cod_sit,
                 e.situacao_nfe, e.emissao_propria, e.serie, e.documento, e.chave_nfe, e.data_emissao,
                 e.data_saida_entrada, e.origem, e.id_entidade, e.cnpj_cpf, e.ie, e.razao_social, e.uf,
                 e.tipo_pessoa, e.valor_total_nota, e.observacoes, e.id_item_nota
            FROM korva_fis.v_nota_entrada_icms e) n
   ORDER BY n.id_nota_fiscal, n.id_item_nota;

-- Transport documents (CT-e) of the output notes: the access key and the route.
CREATE TABLE korva_fis.cte (
  id_cte               integer PRIMARY KEY,
  id_nota_fiscal       integer NOT NULL,
  chave_cte            varchar(44),
  codigo_cidade_inicio integer,
  codigo_cidade_fim    integer,
  situacao             char(1) NOT NULL DEFAULT 'A'
);
CREATE INDEX cte_nota ON korva_fis.cte (id_nota_fiscal);
