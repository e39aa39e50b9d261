-- The Nova GIA of the layouts before 0210: the company's own documents, the export registrations of
-- its notes through the containers of their orders, and the selections its records share.
--
-- Keys chosen here:
--   korva_fin.indice              id_indice; a currency (an order's currency is found in it)
--   korva_ven.container_produto   id_container_produto; a product line of a container, with its own
--                                 order (null: the container's) and export registration
-- Columns added:
--   korva_ven.ordem_venda   id_indice (its currency), codigo_empresa_faturamento (the billing company)
--   korva_ven.invoice       id_ordem_venda (its sales order)
--   korva_ven.container     situacao ('C' and 'D' leave it out), numero_re
--   korva_mat.nota_saida    data_emissao, situacao ('C' and 'R' leave it out)
-- Functions:
--   korva.so_caracter(texto)   the letters of the text, in order, as one run
--   korva_fis.gia_linhas_cfop_anterior(p_empresa, p_inicio, p_fim)
--     The note lines of records 10 and 14 in the older layout, in the columns of
--     korva_fis.gia_linhas_cfop: the company alone, CFOPs 1602, 5602 and 5927 always left out, a note
--     whose state is not in korva_mat.estado counted (no GIA code), no state-code condition on record
--     10; interestadual 1 (record 14) only for a known state whose GIA code is not 09, 11 or 26; entries'
--     "other" the plain valor_icms_outras, the substituted ST and the IPI of record 10 zero.
--   korva_fis.gia_vendas_zfm_empresa(p_empresa, p_inicio, p_fim)
--     korva_fis.gia_vendas_zfm of the company alone.
--   korva_fis.gia_ocorrencias_anterior(p_empresa, p_inicio, p_fim)
--     The adjustment entries of record 20 in the older layout in the columns of
--     korva_fis.gia_ocorrencias, whatever their code's EFD_GIA and DIEF; chave makes one line per
--     entry, in the order of the subitem code and the own-or-ST flag.

CREATE TABLE IF NOT EXISTS korva_fin.indice (
  id_indice integer PRIMARY KEY,
  sigla     varchar(10) NOT NULL,
  descricao varchar(60)
);

ALTER TABLE korva_ven.ordem_venda
  ADD COLUMN IF NOT EXISTS id_indice                  integer,
  ADD COLUMN IF NOT EXISTS codigo_empresa_faturamento integer;

ALTER TABLE korva_ven.invoice
  ADD COLUMN IF NOT EXISTS id_ordem_venda integer;

ALTER TABLE korva_ven.container
  ADD COLUMN IF NOT EXISTS situacao  char(1) DEFAULT 'A',
  ADD COLUMN IF NOT EXISTS numero_re varchar(20);

CREATE TABLE IF NOT EXISTS korva_ven.container_produto (
  id_container_produto integer PRIMARY KEY,
  id_container         integer NOT NULL REFERENCES korva_ven.container,
  id_ordem_venda       integer,
  codigo_produto       varchar(30),
  numero_re            varchar(20)
);
CREATE INDEX IF NOT EXISTS container_produto_container ON korva_ven.container_produto (id_container);
CREATE INDEX IF NOT EXISTS container_produto_ordem ON korva_ven.container_produto (id_ordem_venda);

ALTER TABLE korva_mat.nota_saida
  ADD COLUMN IF NOT EXISTS data_emissao date,
  ADD COLUMN IF NOT EXISTS situacao     char(1);

CREATE OR REPLACE FUNCTION korva.so_caracter(p_texto text) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT regexp_replace(coalesce(p_texto, ''), '[^[:alpha:]]', '', 'g')::varchar $$;

CREATE OR REPLACE FUNCTION korva_fis.gia_linhas_cfop_anterior(p_empresa numeric, p_inicio date, p_fim date)
  RETURNS TABLE (movimento char(1), id_nota_fiscal integer, cfop integer, uf char(2), codigo_uf_gia varchar(2),
                 interestadual integer, valor_contabil numeric, base_calculo_icms numeric, valor_icms numeric,
                 valor_icms_isentas numeric, valor_icms_outras numeric, valor_icms_outras_gia numeric,
                 valor_ipi_outras_gia numeric, valor_icms_st numeric, valor_icms_st_substituido numeric,
                 vlr_ipi_item numeric)
  LANGUAGE sql STABLE
  AS $$
    WITH linhas AS (
      SELECT 'S'::char(1) AS movimento, s.id_nota_fiscal, s.cfop, s.uf,
             coalesce(s.valor_contabil, 0) AS valor_contabil, coalesce(s.base_calculo_icms, 0) AS base_calculo_icms,
             coalesce(s.valor_icms, 0) AS valor_icms, coalesce(s.valor_icms_isentas, 0) AS valor_icms_isentas,
             coalesce(s.valor_icms_outras, 0) AS valor_icms_outras, coalesce(s.valor_icms_st, 0) AS valor_icms_st
        FROM korva_fis.v_nota_saida_icms s
       WHERE s.codigo_empresa = p_empresa
         AND s.data_emissao::date BETWEEN p_inicio AND p_fim
         AND coalesce(s.situacao_nfe, ' ') NOT IN ('C', 'G')
         AND coalesce(s.isenta_valor_contabil, 0) <> 1
         AND s.cfop IS NOT NULL
      UNION ALL
      SELECT 'E', e.id_nota_fiscal, e.cfop, e.uf,
             coalesce(e.valor_contabil, 0), coalesce(e.base_calculo_icms, 0), coalesce(e.valor_icms, 0),
             coalesce(e.valor_icms_isentas, 0), coalesce(e.valor_icms_outras, 0), coalesce(e.valor_icms_st, 0)
        FROM korva_fis.v_nota_entrada_icms e
       WHERE e.codigo_empresa = p_empresa
         AND e.data_saida_entrada::date BETWEEN p_inicio AND p_fim
         AND coalesce(e.situacao_nfe, ' ') NOT IN ('C', 'G')
         AND e.cfop IS NOT NULL
    )
    SELECT l.movimento, l.id_nota_fiscal, l.cfop, l.uf, est.codigo_uf_gia,
           CASE WHEN (l.cfop BETWEEN 2001 AND 2999 OR l.cfop BETWEEN 6001 AND 6999)
                     AND est.codigo_uf_gia IS NOT NULL AND est.codigo_uf_gia NOT IN ('09', '11', '26') THEN 1 ELSE 0 END,
           l.valor_contabil, l.base_calculo_icms, l.valor_icms, l.valor_icms_isentas, l.valor_icms_outras,
           l.valor_icms_outras, 0::numeric, l.valor_icms_st, 0::numeric, 0::numeric
      FROM linhas l
      LEFT JOIN korva_mat.estado est ON est.uf = l.uf
     WHERE l.cfop NOT IN (1602, 5602, 5927)
       AND (l.valor_contabil + l.base_calculo_icms + l.valor_icms + l.valor_icms_isentas
            + l.valor_icms_outras + CASE WHEN l.movimento = 'S' THEN l.valor_icms_st ELSE 0 END) <> 0
  $$;

CREATE OR REPLACE FUNCTION korva_fis.gia_vendas_zfm_empresa(p_empresa numeric, p_inicio date, p_fim date)
  RETURNS TABLE (cfop integer, codigo_uf_gia varchar(2), documento varchar, data_emissao date, valor_total numeric,
                 cnpj_dest varchar, municipio_dest integer)
  LANGUAGE sql STABLE
  AS $$
    SELECT s.cfop, est.codigo_uf_gia, s.documento, s.data_emissao::date, max(s.valor_total_nota),
           translate(max(s.cnpj_cpf), './-', ''), max(s.codigo_domicilio_tributario)
      FROM korva_fis.v_nota_saida_icms s
      JOIN korva_mat.estado est ON est.uf = s.uf
     WHERE s.codigo_empresa = p_empresa
       AND s.data_emissao::date BETWEEN p_inicio AND p_fim
       AND coalesce(s.situacao_nfe, ' ') NOT IN ('C', 'G')
       AND coalesce(s.isenta_valor_contabil, 0) <> 1
       AND s.cfop BETWEEN 6001 AND 6999 AND s.cfop NOT IN (6107, 6108)
       AND est.codigo_uf_gia IN ('01', '03', '04', '23', '24')
       AND s.codigo_domicilio_tributario IN (1, 105, 107, 255, 301, 307, 605, 615, 9841, 9843, 9847, 99998, 99999)
       AND coalesce(s.valor_icms_isentas, 0) > 0
     GROUP BY s.id_nota_fiscal, s.cfop, est.codigo_uf_gia, s.documento, s.data_emissao::date
  $$;

CREATE OR REPLACE FUNCTION korva_fis.gia_ocorrencias_anterior(p_empresa numeric, p_inicio date, p_fim date)
  RETURNS TABLE (id_apuracao_icms_item integer, codigo_subitem text, propria_ou_st text, flegal text,
                 ocorrencia text, valor numeric, chave text)
  LANGUAGE sql STABLE
  AS $$
    WITH itens AS (
      SELECT i.id_apuracao_icms_item,
             CASE WHEN h.codigo_subitem = trunc(h.codigo_subitem) THEN lpad(trunc(h.codigo_subitem)::text, 5, '0')
                  ELSE lpad(trunc(h.codigo_subitem * 100)::text, 5, '0') END AS codigo_subitem,
             CASE a.tipo WHEN 'P' THEN '0' WHEN 'S' THEN '1' ELSE ' ' END AS propria_ou_st,
             h.descricao, h.descricao_fundamentacao_legal, i.valor
        FROM korva_fis.apuracao_icms a
        JOIN korva_fis.apuracao_icms_item i ON i.id_apuracao_icms = a.id_apuracao_icms
        JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
       WHERE a.codigo_empresa = p_empresa AND a.data_inicial = p_inicio AND a.data_final = p_fim
         AND i.valor > 0
    )
    SELECT x.id_apuracao_icms_item, x.codigo_subitem, x.propria_ou_st,
           CASE WHEN right(x.codigo_subitem, 2) = '99' THEN left(btrim(coalesce(x.descricao, '')), 100) ELSE '' END,
           CASE WHEN right(x.codigo_subitem, 2) = '99' THEN left(btrim(coalesce(x.descricao_fundamentacao_legal, '')), 300) ELSE '' END,
           x.valor,
           x.codigo_subitem || x.propria_ou_st || lpad(x.id_apuracao_icms_item::text, 10, '0')
      FROM itens x
  $$;
