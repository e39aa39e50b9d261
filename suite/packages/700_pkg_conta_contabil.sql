-- The accounting database routines the accounting module and its file writers call.
--
-- Branch conventions (korva_fis.filial.id_filial starts at 2, so 1 is never a branch):
--   pkg_conta_contabil.saldo_anterior / saldo_atual take the branch as id_filial + 1 and the head
--   office's own books as 1; pkg_razao_contabil.saldo_anterior takes id_filial itself and 1 for the
--   head office. In both a null branch means every book of the company (head office and branches).
-- Balances are signed, debit positive, over the account's subtree (subarvore below) and read the
-- entries' items of the company that owns the account.
--
--   korva_fis.subarvore(classificacao, raiz)   1 when the classification is the root's or lies under
--                                           it: equal, or beginning with the root followed by "."
--                                           ("1.10" is not under "1.1"); else 0
--   pkg_conta_contabil.nivel(classificacao) the number of "."-separated parts of the trimmed
--                                           classification, 1 for a top-level account; null when empty
--   pkg_conta_contabil.possui_filhos(conta) the number of accounts whose parent (sequencial_pai) is the
--                                           account: 0 for an analytic account
--   pkg_conta_contabil.saldo_anterior(conta, data, filial, x, y, z)
--                                           the movement dated before the date
--   pkg_conta_contabil.saldo_atual(conta, data, filial, x, y, z)
--                                           the movement dated on or before the date
--   pkg_conta_contabil.plano_contabil_referencial(conta, data)
--                                           the referential account mapped to the account in the date's
--                                           year (the mapping table, else the account's own
--                                           id_plano_contas_referencial) when that referential account is
--                                           valid on the date (started on or before it, not ended
--                                           before it); else null
--   pkg_conta_contabil.saldo_conta_dre(data_inicial, data_final, empresa)
--                                           fills CLAUSULA_IN key 20 with every income-statement
--                                           account (grupo_contas 4) of the company: classification in
--                                           CARACTER, the fiscal year's closing date (data_final) in
--                                           DATA, the subtree's signed movement from data_inicial to
--                                           data_final without the closing entries (origem 9) in
--                                           NUMERO; key 21 the same for the year before (one year
--                                           earlier each way), dated with the same closing date; both
--                                           keys cleared first; one call-log row
--   pkg_conta_contabil.monta_saldo_conta(empresa)
--                                           rebuilds korva_fis.saldo_conta of the company from its items
--   pkg_razao_contabil.saldo_anterior(conta, conta, data, filial, 5 x null, 0, 2 x null, empresa,
--                                     6 x 0)  the account's (the reduced code is codigo_conta_contabil)
--                                           movement before the date in the company's books, branch
--                                           id_filial itself, 1 the head office
--   pkg_lancamento_contabil.contra_partida(lancamento, item)
--                                           the classifications of the entry's items on the other side
--                                           (debit for a credit item and the reverse), distinct, in
--                                           order, joined by ", "; null when there is none
--   korva.so_numero(texto)                  the digits of the text, in order
--   korva_fis.safe_to_number(texto)         the text as a number, null when it is none
--   pkg_apuracao_contabil.buscaversaoecd(data)
--                                           the ECD layout code of the latest publication starting on or
--                                           before the period start
--   pkg_apuracao_contabil.buscaversaoecf(data, situacao_especial)
--                                           the same for the ECF; a file of a special situation
--                                           (indicator other than 0) is written in the layout of the
--                                           year before, never before the first one ("0001")
CREATE SCHEMA IF NOT EXISTS pkg_conta_contabil;
CREATE SCHEMA IF NOT EXISTS pkg_razao_contabil;
CREATE SCHEMA IF NOT EXISTS pkg_lancamento_contabil;
CREATE SCHEMA IF NOT EXISTS pkg_apuracao_contabil;
GRANT USAGE ON SCHEMA pkg_conta_contabil, pkg_razao_contabil, pkg_lancamento_contabil, pkg_apuracao_contabil
  TO "KORVA_USER";

-- The companies the session's user may see.
CREATE OR REPLACE VIEW korva.empresas_permitidas AS
  SELECT e.codigo_empresa, e.razao_social
    FROM korva_fis.empresa e
   WHERE korva.permissao_empresa(e.codigo_empresa) = 1;

CREATE OR REPLACE FUNCTION korva_fis.subarvore(p_classificacao text, p_raiz text) RETURNS integer
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$
    SELECT CASE WHEN btrim(p_classificacao) = btrim(p_raiz)
                  OR left(btrim(p_classificacao), length(btrim(p_raiz)) + 1) = btrim(p_raiz) || '.'
                THEN 1 ELSE 0 END
  $$;

CREATE OR REPLACE FUNCTION pkg_conta_contabil.nivel(p_classificacao text) RETURNS integer
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$
    SELECT CASE WHEN coalesce(btrim(p_classificacao), '') = '' THEN NULL
                ELSE length(btrim(p_classificacao)) - length(replace(btrim(p_classificacao), '.', '')) + 1 END
  $$;

CREATE OR REPLACE FUNCTION pkg_conta_contabil.possui_filhos(p_conta numeric) RETURNS integer
  LANGUAGE sql STABLE
  AS $$ SELECT count(*)::integer FROM korva_fis.conta_contabil f WHERE f.sequencial_pai = p_conta $$;

-- The signed movement of the account's subtree in the books of one branch (p_livro: 0 the head
-- office, a branch's id_filial, null every book), dated before p_ate (exclusive) or up to it.
CREATE OR REPLACE FUNCTION pkg_conta_contabil.movimento(p_conta numeric, p_ate date, p_inclusive boolean,
                                                        p_livro integer, p_todos boolean,
                                                        p_empresa numeric DEFAULT NULL)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce(sum(CASE i.tipo WHEN 'D' THEN i.valor ELSE -i.valor END), 0)
      FROM korva_fis.conta_contabil r
      JOIN korva_fis.conta_contabil c
        ON c.codigo_empresa = r.codigo_empresa AND korva_fis.subarvore(c.classificacao, r.classificacao) = 1
      JOIN korva_fis.item_lancamento_contabil i ON i.codigo_conta_contabil = c.codigo_conta_contabil
      JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
     WHERE r.codigo_conta_contabil = p_conta
       AND l.codigo_empresa = coalesce(p_empresa, r.codigo_empresa)
       AND (p_todos OR coalesce(l.id_filial, 0) = p_livro)
       AND (l.data_lancamento < p_ate OR (p_inclusive AND l.data_lancamento = p_ate))
  $$;

CREATE OR REPLACE FUNCTION pkg_conta_contabil.saldo_anterior(p_conta numeric, p_data timestamp, p_filial numeric,
                                                             p_x numeric DEFAULT NULL, p_y numeric DEFAULT NULL,
                                                             p_z numeric DEFAULT NULL)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $$ SELECT pkg_conta_contabil.movimento(p_conta, p_data::date, false, (p_filial - 1)::integer, p_filial IS NULL) $$;

CREATE OR REPLACE FUNCTION pkg_conta_contabil.saldo_atual(p_conta numeric, p_data timestamp, p_filial numeric,
                                                          p_x numeric DEFAULT NULL, p_y numeric DEFAULT NULL,
                                                          p_z numeric DEFAULT NULL)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $$ SELECT pkg_conta_contabil.movimento(p_conta, p_data::date, true, (p_filial - 1)::integer, p_filial IS NULL) $$;

CREATE OR REPLACE FUNCTION pkg_conta_contabil.plano_contabil_referencial(p_conta numeric, p_data timestamp)
  RETURNS integer
  LANGUAGE sql STABLE
  AS $$
    SELECT p.id_plano_contas_referencial
      FROM (SELECT m.id_plano_contas_referencial, 1 AS ordem
              FROM korva_fis.conta_contabil_referencial m
             WHERE m.codigo_conta_contabil = p_conta
               AND m.ano_inicio <= extract(year FROM p_data)
               AND (m.ano_fim IS NULL OR m.ano_fim >= extract(year FROM p_data))
            UNION ALL
            SELECT c.id_plano_contas_referencial, 2
              FROM korva_fis.conta_contabil c
             WHERE c.codigo_conta_contabil = p_conta AND c.id_plano_contas_referencial IS NOT NULL) m
      JOIN korva_fis.plano_contas_referencial p ON p.id_plano_contas_referencial = m.id_plano_contas_referencial
     WHERE p.data_inicio_validade <= p_data::date
       AND (p.data_fim_validade IS NULL OR p.data_fim_validade >= p_data::date)
     ORDER BY m.ordem, p.id_plano_contas_referencial
     LIMIT 1
  $$;

CREATE OR REPLACE PROCEDURE pkg_conta_contabil.saldo_conta_dre(p_data_inicial timestamp, p_data_final timestamp,
                                                               p_codigo_empresa numeric)
  LANGUAGE plpgsql
  AS $$
DECLARE
  v_ano integer;
  v_inicio date;
  v_fim date;
BEGIN
  CALL pkg_apuracao_contabil.registra_chamada('pkg_conta_contabil.saldo_conta_dre',
    to_char(p_data_inicial, 'DD/MM/YYYY') || ', ' || to_char(p_data_final, 'DD/MM/YYYY') || ', ' || p_codigo_empresa);
  DELETE FROM korva.clausula_in WHERE chave IN (20, 21);
  FOR v_ano IN 0 .. 1 LOOP
    v_inicio := (p_data_inicial - make_interval(years => v_ano))::date;
    v_fim := (p_data_final - make_interval(years => v_ano))::date;
    INSERT INTO korva.clausula_in (chave, caracter, data, numero)
    SELECT 20 + v_ano, r.classificacao, p_data_final::date,
           coalesce((SELECT sum(CASE i.tipo WHEN 'D' THEN i.valor ELSE -i.valor END)
                       FROM korva_fis.conta_contabil c
                       JOIN korva_fis.item_lancamento_contabil i ON i.codigo_conta_contabil = c.codigo_conta_contabil
                       JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
                      WHERE c.codigo_empresa = r.codigo_empresa
                        AND korva_fis.subarvore(c.classificacao, r.classificacao) = 1
                        AND l.codigo_empresa = r.codigo_empresa
                        AND l.origem <> 9
                        AND l.data_lancamento BETWEEN v_inicio AND v_fim), 0)
      FROM korva_fis.conta_contabil r
     WHERE r.codigo_empresa = p_codigo_empresa
       AND r.grupo_contas = 4;
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION pkg_conta_contabil.monta_saldo_conta(p_codigo_empresa numeric) RETURNS integer
  LANGUAGE plpgsql
  AS $$
DECLARE
  v_linhas integer;
BEGIN
  DELETE FROM korva_fis.saldo_conta WHERE codigo_empresa = p_codigo_empresa;
  INSERT INTO korva_fis.saldo_conta (codigo_empresa, codigo_conta_contabil, id_filial, data, total_debito, total_credito)
  SELECT l.codigo_empresa, i.codigo_conta_contabil, coalesce(l.id_filial, 0), l.data_lancamento,
         sum(CASE WHEN i.tipo = 'D' THEN i.valor ELSE 0 END), sum(CASE WHEN i.tipo = 'C' THEN i.valor ELSE 0 END)
    FROM korva_fis.lancamento_contabil l
    JOIN korva_fis.item_lancamento_contabil i ON i.id_lancamento_contabil = l.id_lancamento_contabil
   WHERE l.codigo_empresa = p_codigo_empresa
   GROUP BY l.codigo_empresa, i.codigo_conta_contabil, coalesce(l.id_filial, 0), l.data_lancamento;
  GET DIAGNOSTICS v_linhas = ROW_COUNT;
  RETURN v_linhas;
END $$;

CREATE OR REPLACE FUNCTION pkg_razao_contabil.saldo_anterior(
    p_conta numeric, p_conta_reduzida numeric, p_data timestamp, p_filial numeric,
    p_a1 numeric, p_a2 numeric, p_a3 numeric, p_a4 numeric, p_a5 numeric, p_zero numeric,
    p_b1 numeric, p_b2 numeric, p_codigo_empresa numeric,
    p_c1 numeric, p_c2 numeric, p_c3 numeric, p_c4 numeric, p_c5 numeric, p_c6 numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $$
    SELECT pkg_conta_contabil.movimento(coalesce(p_conta_reduzida, p_conta), p_data::date, false,
                                        CASE WHEN p_filial = 1 THEN 0 ELSE p_filial::integer END,
                                        p_filial IS NULL, p_codigo_empresa)
  $$;

CREATE OR REPLACE FUNCTION pkg_lancamento_contabil.contra_partida(p_lancamento numeric, p_item numeric)
  RETURNS varchar
  LANGUAGE sql STABLE
  AS $$
    SELECT string_agg(classificacao, ', ' ORDER BY classificacao)
      FROM (SELECT DISTINCT btrim(c.classificacao) AS classificacao
              FROM korva_fis.item_lancamento_contabil i
              JOIN korva_fis.item_lancamento_contabil o
                ON o.id_lancamento_contabil = i.id_lancamento_contabil AND o.tipo <> i.tipo
              JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = o.codigo_conta_contabil
             WHERE i.id_lancamento_contabil = p_lancamento
               AND i.id_item_lancamento = p_item) x
  $$;

CREATE OR REPLACE FUNCTION korva.so_numero(p_texto text) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT regexp_replace(p_texto, '[^0-9]', '', 'g') $$;

CREATE OR REPLACE FUNCTION korva_fis.safe_to_number(p_texto text) RETURNS numeric
  LANGUAGE plpgsql IMMUTABLE
  AS $$
BEGIN
  RETURN replace(btrim(p_texto), ',', '.')::numeric;
EXCEPTION WHEN OTHERS THEN
  RETURN NULL;
END $$;

CREATE OR REPLACE PROCEDURE pkg_apuracao_contabil.registra_chamada(p_rotina text, p_argumentos text)
  LANGUAGE sql
  AS $$
    INSERT INTO korva_fis.log_chamada_apuracao (rotina, argumentos) VALUES (p_rotina, p_argumentos);
  $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_contabil.busca_versao(p_arquivo text, p_data date) RETURNS varchar
  LANGUAGE sql STABLE
  AS $$
    SELECT v.codigo FROM korva_fis.versao_layout_contabil v
     WHERE v.arquivo = p_arquivo AND v.inicio <= p_data
     ORDER BY v.inicio DESC LIMIT 1
  $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_contabil.buscaversaoecd(p_data timestamp) RETURNS varchar
  LANGUAGE sql STABLE
  AS $$ SELECT pkg_apuracao_contabil.busca_versao('ECD', p_data::date) $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_contabil.buscaversaoecf(p_data timestamp, p_situacao_especial numeric DEFAULT 0)
  RETURNS varchar
  LANGUAGE sql STABLE
  AS $$
    SELECT CASE
             WHEN coalesce(p_situacao_especial, 0) = 0 THEN pkg_apuracao_contabil.busca_versao('ECF', p_data::date)
             ELSE coalesce(pkg_apuracao_contabil.busca_versao('ECF', (p_data - interval '1 year')::date),
                           pkg_apuracao_contabil.busca_versao('ECF', p_data::date))
           END
  $$;
