-- The ECF's shared rules in SQL: the period rows of K030, L030 and M030 and the quarter and month
-- texts of 0010. accounting/ecf/EcfPeriodos.h gives the same results in C++.
--
--   korva_fis.ecf_periodos(inicio, fim, tipo)
--       tipo 'T' the quarters the period touches, 'M' the months it touches (both by month numbers,
--       without the year), 'A' the whole period as "A00"; 'TT' and 'MM' every quarter and every month
--       whatever the period's months (the M030 form: each from 1 January of the start year); 'T4' and
--       'M4' the form of layout "0004": the quarters and months up to the end month, from their first day
--       (1 January for the months) in the start year; 'T3' and 'M3' the form of layouts "0001" to "0003":
--       every quarter and every month, from their first day (1 January for the months) in the start year
--       to their last day in the end year
--   korva_fis.ecf_trimestres_0010(inicio, fim, forma_trib_per)   four characters
--   korva_fis.ecf_meses_0010(inicio, fim, mes_bal_red[, sempre]) twelve characters, or '' when not set

CREATE OR REPLACE FUNCTION korva_fis.ecf_ultimo_dia(p_ano integer, p_mes integer) RETURNS date
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT (make_date(p_ano, p_mes, 1) + interval '1 month' - interval '1 day')::date $$;

CREATE OR REPLACE FUNCTION korva_fis.ecf_periodos(p_inicio date, p_fim date, p_tipo text)
  RETURNS TABLE (per_apur text, dt_ini date, dt_fim date)
  LANGUAGE sql IMMUTABLE
  AS $$
    WITH p AS (SELECT extract(month FROM p_inicio)::integer AS mi, extract(month FROM p_fim)::integer AS mf,
                      extract(year FROM p_inicio)::integer AS ai, extract(year FROM p_fim)::integer AS af)
    SELECT 'T0' || q, CASE WHEN p.mi <= 3 * q - 2 THEN make_date(p.ai, 3 * q - 2, 1) ELSE p_inicio END,
           CASE WHEN q = 4 OR p.mf < 3 * q THEN p_fim ELSE korva_fis.ecf_ultimo_dia(p.af, 3 * q) END
      FROM p, generate_series(1, 4) q
     WHERE p_tipo = 'T' AND p.mi <= 3 * q AND p.mf >= 3 * q - 2
    UNION ALL
    SELECT 'A' || lpad(m::text, 2, '0'), CASE WHEN m = 1 THEN make_date(p.ai, 1, 1) ELSE p_inicio END,
           CASE WHEN m = 12 THEN p_fim ELSE korva_fis.ecf_ultimo_dia(p.af, m) END
      FROM p, generate_series(1, 12) m
     WHERE p_tipo = 'M' AND p.mi <= m AND p.mf >= m
    UNION ALL
    SELECT 'A00', p_inicio, p_fim WHERE p_tipo IN ('A', 'MM')
    UNION ALL
    SELECT 'T0' || q, make_date(p.ai, 3 * q - 2, 1),
           CASE WHEN q = 4 THEN p_fim ELSE korva_fis.ecf_ultimo_dia(p.af, 3 * q) END
      FROM p, generate_series(1, 4) q
     WHERE p_tipo = 'TT'
    UNION ALL
    SELECT 'A' || lpad(m::text, 2, '0'), make_date(p.ai, 1, 1),
           CASE WHEN m = 12 THEN p_fim ELSE korva_fis.ecf_ultimo_dia(p.af, m) END
      FROM p, generate_series(1, 12) m
     WHERE p_tipo = 'MM'
    UNION ALL
    SELECT 'T0' || q, make_date(p.ai, 3 * q - 2, 1),
           CASE WHEN q = 4 THEN p_fim ELSE korva_fis.ecf_ultimo_dia(p.af, 3 * q) END
      FROM p, generate_series(1, 4) q
     WHERE p_tipo = 'T4' AND p.mf >= 3 * q - 2
    UNION ALL
    SELECT 'A' || lpad(m::text, 2, '0'), make_date(p.ai, 1, 1),
           CASE WHEN m = 12 THEN p_fim ELSE korva_fis.ecf_ultimo_dia(p.af, m) END
      FROM p, generate_series(1, 12) m
     WHERE p_tipo = 'M4' AND p.mf >= m
    UNION ALL
    SELECT 'T0' || q, make_date(p.ai, 3 * q - 2, 1), korva_fis.ecf_ultimo_dia(p.af, 3 * q)
      FROM p, generate_series(1, 4) q
     WHERE p_tipo = 'T3'
    UNION ALL
    SELECT 'A' || lpad(m::text, 2, '0'), make_date(p.ai, 1, 1), korva_fis.ecf_ultimo_dia(p.af, m)
      FROM p, generate_series(1, 12) m
     WHERE p_tipo = 'M3'
  $$;

-- p_regra 'F' (layout "0004"): a position by the end month alone; 'A' (layouts "0001" to "0003"): every
-- position the value.
CREATE OR REPLACE FUNCTION korva_fis.ecf_trimestres_0010(p_inicio date, p_fim date, p_forma text, p_regra text DEFAULT 'P')
  RETURNS text
  LANGUAGE sql IMMUTABLE
  AS $$
    SELECT string_agg(CASE WHEN p_regra = 'A'
                             OR ((p_regra = 'F' OR extract(month FROM p_inicio) <= 3 * q) AND extract(month FROM p_fim) >= 3 * q - 2)
                           THEN coalesce(p_forma, '') ELSE '0' END, '' ORDER BY q)
      FROM generate_series(1, 4) q
  $$;

-- p_sempre (layouts "0006" and "0007"): the twelve positions whether or not the value is set.
CREATE OR REPLACE FUNCTION korva_fis.ecf_meses_0010(p_inicio date, p_fim date, p_mes_bal_red text,
                                                  p_sempre boolean DEFAULT false, p_regra text DEFAULT 'P') RETURNS text
  LANGUAGE sql IMMUTABLE
  AS $$
    SELECT CASE WHEN coalesce(btrim(p_mes_bal_red), '') = '' AND NOT p_sempre THEN ''
                ELSE (SELECT string_agg(CASE WHEN p_regra = 'A'
                                               OR ((p_regra = 'F' OR extract(month FROM p_inicio) <= m) AND extract(month FROM p_fim) >= m)
                                             THEN coalesce(btrim(p_mes_bal_red), '') ELSE '0' END, '' ORDER BY m)
                        FROM generate_series(1, 12) m) END
  $$;

-- The tax-form gate of the ECF registers.
CREATE OR REPLACE FUNCTION korva_fis.ecf_gate_tributacao(p_forma numeric, p_tip_esc_pre text) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT p_forma IN (1, 2, 3, 4) OR (p_forma IN (5, 7, 8, 9) AND coalesce(p_tip_esc_pre, '') = 'C') $$;

-- The periods of K030 for an apuração: quarters for the form "T" or "A" with tax form 2, months for
-- "A" otherwise; none outside the tax-form gate.
-- p_forma '4' (layout "0004") and '3' (layouts "0001" to "0003"): the quarters and months of those
-- layouts, the months after an "A00" row.
CREATE OR REPLACE FUNCTION korva_fis.ecf_periodos_k030(p_apuracao numeric, p_forma text DEFAULT 'P')
  RETURNS TABLE (per_apur text, dt_ini date, dt_fim date)
  LANGUAGE sql STABLE
  AS $$
    SELECT p.per_apur, p.dt_ini, p.dt_fim
      FROM korva_fis.apuracao_contabil ac
     CROSS JOIN LATERAL (SELECT CASE WHEN ac.ecf_forma_apuracao = 'T' OR (ac.ecf_forma_apuracao = 'A' AND ac.ecf_forma_tributacao = 2)
                                     THEN 'T' WHEN ac.ecf_forma_apuracao = 'A' THEN 'M' END AS tipo) t
     CROSS JOIN LATERAL (SELECT * FROM korva_fis.ecf_periodos(ac.data_inicial, ac.data_final,
                                                             t.tipo || CASE WHEN p_forma IN ('3', '4') THEN p_forma ELSE '' END)
                         UNION ALL
                         SELECT 'A00', ac.data_inicial, ac.data_final WHERE p_forma IN ('3', '4') AND t.tipo = 'M') p
     WHERE ac.id_apuracao_contabil = p_apuracao
       AND korva_fis.ecf_gate_tributacao(ac.ecf_forma_tributacao, ac.ecf_tip_esc_pre)
  $$;

-- The accounts of K155 (and K915) for one period: active analytic accounts of groups 1 to 3 with
-- activity on the books listed under key 3, under the level rule.
CREATE OR REPLACE FUNCTION korva_fis.ecf_contas_k155(p_empresa numeric, p_inicio date, p_fim date)
  RETURNS TABLE (classificacao text, codigo_conta_contabil integer, cod_cta_sup text, nivel integer,
                 inicial numeric, debitos numeric, creditos numeric)
  LANGUAGE sql STABLE
  AS $$
    SELECT btrim(c.classificacao), c.codigo_conta_contabil, btrim(p.classificacao), pkg_conta_contabil.nivel(c.classificacao),
           s.saldo_filiais + s.saldo_matriz, s.debitos, s.creditos
      FROM korva_fis.conta_contabil c
      LEFT JOIN korva_fis.conta_contabil p ON p.codigo_conta_contabil = c.sequencial_pai
     CROSS JOIN LATERAL korva_fis.ecd_saldos_subarvore(c.codigo_empresa, c.classificacao, p_inicio, p_fim, 3, 1) s
     WHERE c.codigo_empresa = p_empresa
       AND c.ativa = 1
       AND c.grupo_contas <= 3
       AND pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0
       AND pkg_conta_contabil.nivel(c.classificacao) IS NOT NULL
       AND (pkg_conta_contabil.nivel(c.classificacao) = 1 OR p.classificacao IS NOT NULL)
       AND abs(s.saldo_filiais + s.saldo_matriz) + s.debitos + s.creditos > 0
  $$;

-- The accounts of K355 (and K935) for one period: active result accounts with entries other than
-- closing entries, their debits and credits.
CREATE OR REPLACE FUNCTION korva_fis.ecf_contas_k355(p_empresa numeric, p_inicio date, p_fim date)
  RETURNS TABLE (classificacao text, codigo_conta_contabil integer, debitos numeric, creditos numeric)
  LANGUAGE sql STABLE
  AS $$
    SELECT btrim(v.classificacao), v.codigo_conta_contabil,
           sum(CASE v.tipo WHEN 'D' THEN v.valor_item ELSE 0 END), sum(CASE v.tipo WHEN 'C' THEN v.valor_item ELSE 0 END)
      FROM korva_fis.v_lancamento_contabil v
     WHERE v.codigo_empresa = p_empresa
       AND v.ativa = 1
       AND v.grupo_contas = 4
       AND v.data_lancamento BETWEEN p_inicio AND p_fim
       AND (v.ano_fim IS NULL OR v.ano_fim = extract(year FROM p_inicio))
       AND v.origem <> 9
     GROUP BY v.classificacao, v.codigo_conta_contabil
  $$;

-- Whether a referential account is valid for a period: started on or before the period's start and, when
-- it ends, not before the period's end; p_interna 1 (L300 of layouts "0001" and "0002"): its validity lies
-- within the period (started on or after its start, ended, when it ends, on or before its end).
CREATE OR REPLACE FUNCTION korva_fis.ecf_referencial_valido(p_inicio_validade date, p_fim_validade date, p_inicio date,
                                                           p_fim date, p_interna numeric DEFAULT 0) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$
    SELECT CASE WHEN p_interna = 1 THEN p_inicio_validade >= p_inicio AND (p_fim_validade IS NULL OR p_fim_validade <= p_fim)
                ELSE p_inicio_validade <= p_inicio AND (p_fim_validade IS NULL OR p_fim_validade >= p_fim) END
  $$;

-- L300's value of each referential code given: the movement of the company's entries dated from p_inicio to
-- p_fim (closing entries left out, credits negative; only those of result accounts when p_so_resultado)
-- whose account's referential code begins with it; an entry's referential code is its account's
-- (pkg_conta_contabil.plano_contabil_referencial on the entry's date), and only codes valid for the period
-- from p_periodo_inicio to p_periodo_fim (ecf_referencial_valido) count. A code given twice has one row.
CREATE OR REPLACE FUNCTION korva_fis.ecf_movimento_referencial(p_codigos text[], p_empresa numeric, p_inicio date,
                                                              p_fim date, p_so_resultado boolean, p_periodo_inicio date,
                                                              p_periodo_fim date, p_interna numeric DEFAULT 0)
  RETURNS TABLE (codigo text, valor numeric)
  LANGUAGE sql STABLE
  AS $$
    WITH movimento AS MATERIALIZED (
      SELECT btrim(r.codigo) AS codigo, sum(CASE v.tipo WHEN 'C' THEN -v.valor_item ELSE v.valor_item END) AS valor
        FROM korva_fis.v_lancamento_contabil v
        JOIN korva_fis.plano_contas_referencial r
          ON r.id_plano_contas_referencial = pkg_conta_contabil.plano_contabil_referencial(v.codigo_conta_contabil,
                                                                                           v.data_lancamento)
       WHERE v.codigo_empresa = p_empresa
         AND v.data_lancamento BETWEEN p_inicio AND p_fim
         AND v.origem <> 9
         AND (NOT p_so_resultado OR v.grupo_contas = 4)
         AND korva_fis.ecf_referencial_valido(r.data_inicio_validade, r.data_fim_validade, p_periodo_inicio,
                                              p_periodo_fim, p_interna)
       GROUP BY btrim(r.codigo))
    SELECT k.codigo, coalesce(sum(m.valor), 0)
      FROM (SELECT DISTINCT c AS codigo FROM unnest(p_codigos) c) k
      LEFT JOIN movimento m ON left(m.codigo, length(k.codigo)) = k.codigo
     GROUP BY k.codigo
  $$;

-- The amount-with-indicator rule: "C" for a negative value, else "D".
CREATE OR REPLACE FUNCTION korva_fis.ecf_indicador(p_valor numeric) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CASE WHEN p_valor < 0 THEN 'C' ELSE 'D' END $$;

-- Block M: the order of a LALUR or LACS line type (the code's leading non-digit part, codes that begin
-- with a digit first, then its first run of digits as a number) and the line's IND_RELACAO.
CREATE OR REPLACE FUNCTION korva_fis.ecf_ordem_prefixo(p_codigo text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT coalesce(substring(btrim(p_codigo) FROM '^[^0-9]*'), '') $$;
CREATE OR REPLACE FUNCTION korva_fis.ecf_ordem_numero(p_codigo text) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CAST(substring(btrim(p_codigo) FROM '[0-9]+') AS numeric) $$;
CREATE OR REPLACE FUNCTION korva_fis.ecf_ind_relacao(p_conta numeric, p_parteb numeric) RETURNS integer
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$
    SELECT CASE WHEN coalesce(p_conta, 0) <> 0 AND p_parteb IS NULL THEN 2
                WHEN coalesce(p_conta, 0) = 0 AND p_parteb IS NOT NULL THEN 1
                WHEN coalesce(p_conta, 0) <> 0 THEN 3
                ELSE 4 END
  $$;
