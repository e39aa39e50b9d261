-- Building blocks of the state returns' queries.
--
-- korva_fis.empresas_grupo(p_empresa)        the company group (pkg_apuracao_icms.empresas_grupo,
--                                             consolidated): the companies with the same trimmed CGC and
--                                             trimmed state registration
-- korva_fis.empresa_cabeca_grupo(p_empresa)  the group's head: its lowest company code that is no
--                                             company's branch (the company itself when every one is)
-- korva_fis.empresa_matriz(p_empresa)        the company a branch belongs to (korva_fis.filial with
--                                             coligada 0), the company itself when it is nobody's branch
-- korva_pec.imprime_imposto_livros(p_empresa) the own-issue switch: the company's
--                                             korva_pec.parametros.imprime_imposto_livros, 1 without a row
-- korva_fis.gia_linhas_cfop(p_empresa, p_inicio, p_fim[, p_leiaute_0210])
--   The note lines of the Nova GIA's record 10 (the selection atualiza_portaria_cat66 shares): exits
--   by issue date, entries by entry date, of the company group, not in situation 'C' or 'G', with
--   a CFOP and a state known to korva_mat.estado; exits with isenta_valor_contabil other than 1;
--   CFOPs 1602, 5602 and 5927 left out (for a note of a company of SP only 1602 and 5602); an
--   interstate CFOP (2001-2999, 6001-6999) only when the state's GIA code is not 09, 11 or 26 (26
--   counts for an entry CT-e with a 6xxx CFOP); lines whose amounts add up to 0 left out.
--   p_leiaute_0210 0 (the layouts before 0210): the company alone, CFOPs 1602, 5602 and 5927 always
--   left out, a note whose state is not in korva_mat.estado counted (no GIA code), no state-code
--   condition; interestadual 1 only for a known state whose GIA code is not 09, 11 or 26; the "other"
--   amount the plain valor_icms_outras, the substituted ST and the IPI zero.
--   movimento 'S' or 'E'; interestadual 1 for the lines that also make record 14.

CREATE OR REPLACE FUNCTION korva_fis.empresas_grupo(p_empresa numeric) RETURNS SETOF integer
  LANGUAGE sql STABLE
  AS $$ SELECT pkg_apuracao_icms.empresas_grupo(p_empresa, 1) $$;

CREATE OR REPLACE FUNCTION korva_fis.empresa_cabeca_grupo(p_empresa numeric) RETURNS integer
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce(
      (SELECT min(g) FROM korva_fis.empresas_grupo(p_empresa) g
        WHERE NOT EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = g)),
      p_empresa::integer)
  $$;

CREATE OR REPLACE FUNCTION korva_fis.empresa_matriz(p_empresa numeric) RETURNS integer
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce(
      (SELECT min(f.codigo_empresa) FROM korva_fis.filial f
        WHERE f.codigo_empresa_filial = p_empresa AND f.coligada = 0),
      p_empresa::integer)
  $$;

CREATE OR REPLACE FUNCTION korva_pec.imprime_imposto_livros(p_empresa numeric) RETURNS integer
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce((SELECT p.imprime_imposto_livros::integer FROM korva_pec.parametros p
                      WHERE p.codigo_empresa = p_empresa), 1)
  $$;

CREATE OR REPLACE FUNCTION korva_fis.gia_linhas_cfop(p_empresa numeric, p_inicio date, p_fim date,
                                                     p_leiaute_0210 integer DEFAULT 1)
  RETURNS TABLE (movimento char(1), id_nota_fiscal integer, cfop integer, uf char(2), codigo_uf_gia varchar(2),
                 interestadual integer, valor_contabil numeric, base_calculo_icms numeric, valor_icms numeric,
                 valor_icms_isentas numeric, valor_icms_outras numeric, valor_icms_outras_gia numeric,
                 valor_ipi_outras_gia numeric, valor_icms_st numeric, valor_icms_st_substituido numeric,
                 vlr_ipi_item numeric)
  LANGUAGE sql STABLE
  AS $$
    WITH linhas AS (
      SELECT 'S'::char(1) AS movimento, s.id_nota_fiscal, s.cfop, s.uf, s.uf_empresa, s.especie,
             coalesce(s.valor_contabil, 0) AS valor_contabil, coalesce(s.base_calculo_icms, 0) AS base_calculo_icms,
             coalesce(s.valor_icms, 0) AS valor_icms, coalesce(s.valor_icms_isentas, 0) AS valor_icms_isentas,
             coalesce(s.valor_icms_outras, 0) AS valor_icms_outras, 0::numeric AS valor_icms_outras_gia,
             0::numeric AS valor_ipi_outras_gia, coalesce(s.valor_icms_st, 0) AS valor_icms_st,
             0::numeric AS valor_icms_st_substituido, coalesce(s.vlr_ipi_item, 0) AS vlr_ipi_item
        FROM korva_fis.v_nota_saida_icms s
       WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_empresa, p_leiaute_0210))
         AND s.data_emissao::date BETWEEN p_inicio AND p_fim
         AND coalesce(s.situacao_nfe, ' ') NOT IN ('C', 'G')
         AND coalesce(s.isenta_valor_contabil, 0) <> 1
         AND s.cfop IS NOT NULL
      UNION ALL
      SELECT 'E', e.id_nota_fiscal, e.cfop, e.uf, e.uf_empresa, e.especie,
             coalesce(e.valor_contabil, 0), coalesce(e.base_calculo_icms, 0), coalesce(e.valor_icms, 0),
             coalesce(e.valor_icms_isentas, 0), coalesce(e.valor_icms_outras, 0), coalesce(e.valor_icms_outras_gia, 0),
             coalesce(e.valor_ipi_outras_gia, 0), coalesce(e.valor_icms_st, 0), coalesce(e.valor_icms_st_substituido, 0),
             coalesce(e.valor_ipi_outras_gia, 0)
        FROM korva_fis.v_nota_entrada_icms e
       WHERE e.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_empresa, p_leiaute_0210))
         AND e.data_saida_entrada::date BETWEEN p_inicio AND p_fim
         AND coalesce(e.situacao_nfe, ' ') NOT IN ('C', 'G')
         AND e.cfop IS NOT NULL
    )
    SELECT l.movimento, l.id_nota_fiscal, l.cfop, l.uf, est.codigo_uf_gia,
           CASE WHEN (l.cfop BETWEEN 2001 AND 2999 OR l.cfop BETWEEN 6001 AND 6999)
                     AND (p_leiaute_0210 = 1
                          OR (est.codigo_uf_gia IS NOT NULL AND est.codigo_uf_gia NOT IN ('09', '11', '26'))) THEN 1
                ELSE 0 END,
           l.valor_contabil, l.base_calculo_icms, l.valor_icms, l.valor_icms_isentas,
           l.valor_icms_outras,
           CASE WHEN p_leiaute_0210 = 1 THEN l.valor_icms_outras_gia ELSE l.valor_icms_outras END,
           CASE WHEN p_leiaute_0210 = 1 THEN l.valor_ipi_outras_gia ELSE 0 END,
           l.valor_icms_st,
           CASE WHEN p_leiaute_0210 = 1 THEN l.valor_icms_st_substituido ELSE 0 END,
           CASE WHEN p_leiaute_0210 = 1 THEN l.vlr_ipi_item ELSE 0 END
      FROM linhas l
      LEFT JOIN korva_mat.estado est ON est.uf = l.uf
     WHERE (p_leiaute_0210 = 0 OR est.uf IS NOT NULL)
       AND (CASE WHEN l.uf_empresa = 'SP' AND p_leiaute_0210 = 1 THEN l.cfop NOT IN (1602, 5602)
                 ELSE l.cfop NOT IN (1602, 5602, 5927) END)
       AND (p_leiaute_0210 = 0
            OR NOT (l.cfop BETWEEN 2001 AND 2999 OR l.cfop BETWEEN 6001 AND 6999)
            OR coalesce(est.codigo_uf_gia, '00') NOT IN ('09', '11', '26')
            OR (l.movimento = 'E' AND est.codigo_uf_gia = '26' AND upper(coalesce(l.especie, '')) = 'CTE'
                AND l.cfop::text LIKE '6%'))
       AND (l.valor_contabil + l.base_calculo_icms + l.valor_icms + l.valor_icms_isentas
            + l.valor_icms_outras + CASE WHEN l.movimento = 'S' THEN l.valor_icms_st ELSE 0 END) <> 0
  $$;

-- korva_fis.gia_vendas_zfm(p_empresa, p_inicio, p_fim): the Nova GIA's record 18, one row per exit note
--   and CFOP: interstate sales (6001-6999, not 6107 or 6108) of the company group to the free-trade
--   areas (state GIA codes 01, 03, 04, 23, 24 and a listed tax-domicile code) with an exempt value;
--   p_leiaute_0210 0: of the company alone.
CREATE OR REPLACE FUNCTION korva_fis.gia_vendas_zfm(p_empresa numeric, p_inicio date, p_fim date,
                                                    p_leiaute_0210 integer DEFAULT 1)
  RETURNS TABLE (cfop integer, codigo_uf_gia varchar(2), documento varchar, data_emissao date, valor_total numeric,
                 cnpj_dest varchar, municipio_dest integer)
  LANGUAGE sql STABLE
  AS $$
    SELECT s.cfop, est.codigo_uf_gia, s.documento, s.data_emissao::date, max(s.valor_total_nota),
           translate(max(s.cnpj_cpf), './-', ''), max(s.codigo_domicilio_tributario)
      FROM korva_fis.v_nota_saida_icms s
      JOIN korva_mat.estado est ON est.uf = s.uf
     WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_empresa, p_leiaute_0210))
       AND s.data_emissao::date BETWEEN p_inicio AND p_fim
       AND coalesce(s.situacao_nfe, ' ') NOT IN ('C', 'G')
       AND coalesce(s.isenta_valor_contabil, 0) <> 1
       AND s.cfop BETWEEN 6001 AND 6999 AND s.cfop NOT IN (6107, 6108)
       AND est.codigo_uf_gia IN ('01', '03', '04', '23', '24')
       AND s.codigo_domicilio_tributario IN (1, 105, 107, 255, 301, 307, 605, 615, 9841, 9843, 9847, 99998, 99999)
       AND coalesce(s.valor_icms_isentas, 0) > 0
     GROUP BY s.id_nota_fiscal, s.cfop, est.codigo_uf_gia, s.documento, s.data_emissao::date
  $$;

-- korva_fis.gia_ocorrencias(p_empresa, p_inicio, p_fim): the adjustment entries of the Nova GIA's
--   record 20 (valor above 0, code usable in the GIA and not a DIEF one) of the company's ledger rows
--   of exactly that period, with the line each merges into: chave, the subitem code, the own-or-ST
--   flag and (for a code ending in 99) a digest of the two legal texts, in the order of the lines.
--   p_leiaute_0210 0: every entry whatever its code's EFD_GIA and DIEF, one line per entry (chave ends
--   in the entry's id).
CREATE OR REPLACE FUNCTION korva_fis.gia_ocorrencias(p_empresa numeric, p_inicio date, p_fim date,
                                                     p_leiaute_0210 integer DEFAULT 1)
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
         AND i.valor > 0 AND (p_leiaute_0210 = 0 OR (coalesce(h.efd_gia, 0) = 1 AND coalesce(h.dief, 0) = 0))
    )
    SELECT t.id_apuracao_icms_item, t.codigo_subitem, t.propria_ou_st, t.flegal, t.ocorrencia, t.valor,
           t.codigo_subitem || t.propria_ou_st
             || CASE WHEN p_leiaute_0210 = 1 THEN md5(t.flegal || '|' || t.ocorrencia)
                     ELSE lpad(t.id_apuracao_icms_item::text, 10, '0') END
      FROM (SELECT x.*,
                   CASE WHEN right(x.codigo_subitem, 2) = '99' THEN left(btrim(coalesce(x.descricao, '')), 100) ELSE '' END AS flegal,
                   CASE WHEN right(x.codigo_subitem, 2) = '99' THEN left(btrim(coalesce(x.descricao_fundamentacao_legal, '')), 300) ELSE '' END AS ocorrencia
              FROM itens x) t
  $$;

-- korva_fis.dma_tipo_cfop(p_movimento, p_cfop): the DMA's detail type of a whole CFOP and whether
--   record 13 sums it as "others" (korva_fis.dma_tipo_cfop: a listed range first, else the narrowest
--   default).
CREATE OR REPLACE FUNCTION korva_fis.dma_tipo_cfop(p_movimento text, p_cfop numeric)
  RETURNS TABLE (tipo varchar(2), outras_13 integer)
  LANGUAGE sql STABLE
  AS $$
    SELECT t.tipo, t.outras_13::integer
      FROM korva_fis.dma_tipo_cfop t
     WHERE t.movimento = p_movimento AND trunc(p_cfop) BETWEEN t.cfop_inicial AND t.cfop_final
     ORDER BY t.listado DESC, t.cfop_final - t.cfop_inicial
     LIMIT 1
  $$;

-- korva_fis.dma_declarantes(p_empresa): the DMA's declarant set: the companies of the group that are no
--   company's branch, and the company itself.
CREATE OR REPLACE FUNCTION korva_fis.dma_declarantes(p_empresa numeric) RETURNS SETOF integer
  LANGUAGE sql STABLE
  AS $$
    SELECT g FROM korva_fis.empresas_grupo(p_empresa) g
     WHERE NOT EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = g)
    UNION
    SELECT p_empresa::integer
  $$;
