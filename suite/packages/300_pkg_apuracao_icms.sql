-- Package pkg_apuracao_icms, shared routines: the schemas of the apuração packages, the call log, the company
-- group, the period set and the layout codes of the files.
--
--   registra_chamada(rotina, argumentos)   one row of korva_fis.log_chamada_apuracao
--   empresas_grupo(empresa, consolidar)    the company itself, or with consolidar = 1 every company
--                                          with the same trimmed CNPJ and state registration, with
--                                          consolidar = 2 every company with the same trimmed CNPJ;
--                                          the EFD files pass their run value escopo_empresas
--   apuracao_principal(id)                 the principal period of a partial apuração, else the id
--   apuracao_anterior(id)                  the apuração whose carry-forward opens this one: for a
--                                          principal period the principal period of the same company
--                                          starting one month before; for a partial the latest other
--                                          apuração of the company (not its principal) starting from the
--                                          first day of the month of the day before the partial's start
--                                          up to that day; null when there is none
--   valida_apuracao_aberta(id)             raises when the apuração does not exist or is closed
--   data_em_parcial(principal, data)       true when the date lies in a partial apuração of the principal
--                                          (the automatic entries of those days belong to the partial)
--   buscaversaoefdfiscal(data)             layout code of the EFD ICMS/IPI file for a start date
--   buscaversaopgvat(data), buscaversaodief(data)   the same for PGVAT and DIEF
-- The layout codes come from korva_fis.versao_layout: the latest row starting on or before the date
-- (null before the first). Dates are taken as days; any time of day is ignored.
CREATE SCHEMA IF NOT EXISTS pkg_apuracao_icms;
CREATE SCHEMA IF NOT EXISTS pkg_apuracao_icms_st;
CREATE SCHEMA IF NOT EXISTS pkg_apuracao_difal;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_fiscal;
GRANT USAGE ON SCHEMA pkg_apuracao_icms, pkg_apuracao_icms_st, pkg_apuracao_difal, pkg_inconsistencia_fiscal
  TO "KORVA_USER";

CREATE OR REPLACE PROCEDURE pkg_apuracao_icms.registra_chamada(p_rotina text, p_argumentos text)
  LANGUAGE sql
  AS $$
    INSERT INTO korva_fis.log_chamada_apuracao (rotina, argumentos) VALUES (p_rotina, p_argumentos);
  $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_icms.empresas_grupo(p_codigo_empresa numeric,
                                                            p_consolidar numeric DEFAULT 1)
  RETURNS SETOF integer
  LANGUAGE sql STABLE
  AS $$
    SELECT g.codigo_empresa
      FROM korva_fis.empresa e
      JOIN korva_fis.empresa g
        ON g.codigo_empresa = e.codigo_empresa
        OR (coalesce(p_consolidar, 0) IN (1, 2)
            AND btrim(g.cgc) = btrim(e.cgc)
            AND (p_consolidar = 2 OR btrim(g.inscricao_estadual) = btrim(e.inscricao_estadual)))
     WHERE e.codigo_empresa = p_codigo_empresa
  $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_icms.apuracao_principal(p_id_apuracao_icms numeric)
  RETURNS integer
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce((SELECT r.id_apuracao_icms_principal
                       FROM korva_fis.relacionamento_apuracao_icms r
                      WHERE r.id_apuracao_icms_parcial = p_id_apuracao_icms),
                    p_id_apuracao_icms::integer)
  $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_icms.apuracao_anterior(p_id_apuracao_icms numeric)
  RETURNS integer
  LANGUAGE sql STABLE
  AS $$
    WITH atual AS (
      SELECT a.id_apuracao_icms, a.codigo_empresa, a.data_inicial, r.id_apuracao_icms_principal
        FROM korva_fis.apuracao_icms a
        LEFT JOIN korva_fis.relacionamento_apuracao_icms r ON r.id_apuracao_icms_parcial = a.id_apuracao_icms
       WHERE a.id_apuracao_icms = p_id_apuracao_icms
    )
    SELECT CASE
             WHEN atual.id_apuracao_icms_principal IS NULL THEN
               (SELECT p.id_apuracao_icms
                  FROM korva_fis.apuracao_icms p
                 WHERE p.codigo_empresa = atual.codigo_empresa
                   AND p.tipo = 'P'
                   AND p.data_inicial = (atual.data_inicial - interval '1 month')::date
                   AND NOT EXISTS (SELECT 1 FROM korva_fis.relacionamento_apuracao_icms r
                                    WHERE r.id_apuracao_icms_parcial = p.id_apuracao_icms)
                 ORDER BY p.id_apuracao_icms
                 LIMIT 1)
             ELSE
               (SELECT p.id_apuracao_icms
                  FROM korva_fis.apuracao_icms p
                 WHERE p.codigo_empresa = atual.codigo_empresa
                   AND p.id_apuracao_icms NOT IN (atual.id_apuracao_icms, atual.id_apuracao_icms_principal)
                   AND p.data_inicial BETWEEN date_trunc('month', atual.data_inicial - 1)::date
                                          AND atual.data_inicial - 1
                 ORDER BY p.data_inicial DESC, p.id_apuracao_icms DESC
                 LIMIT 1)
           END
      FROM atual
  $$;

CREATE OR REPLACE PROCEDURE pkg_apuracao_icms.valida_apuracao_aberta(p_id_apuracao_icms numeric)
  LANGUAGE plpgsql
  AS $$
DECLARE
  v_fechamento timestamp;
BEGIN
  SELECT data_fechamento INTO v_fechamento
    FROM korva_fis.apuracao_icms
   WHERE id_apuracao_icms = p_id_apuracao_icms;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Apuração % não encontrada!', p_id_apuracao_icms;
  END IF;
  IF v_fechamento IS NOT NULL THEN
    RAISE EXCEPTION 'Apuração % está fechada! Para apurar é necessário reabrir a apuração.', p_id_apuracao_icms;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_icms.data_em_parcial(p_id_principal numeric, p_data date)
  RETURNS boolean
  LANGUAGE sql STABLE
  AS $$
    SELECT EXISTS (SELECT 1
                     FROM korva_fis.relacionamento_apuracao_icms r
                     JOIN korva_fis.apuracao_icms p ON p.id_apuracao_icms = r.id_apuracao_icms_parcial
                    WHERE r.id_apuracao_icms_principal = p_id_principal
                      AND p_data BETWEEN p.data_inicial AND p.data_final)
  $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_icms.busca_versao(p_tipo_arquivo text, p_data timestamp)
  RETURNS varchar
  LANGUAGE sql STABLE
  AS $$
    SELECT v.versao
      FROM korva_fis.versao_layout v
     WHERE v.tipo_arquivo = p_tipo_arquivo
       AND v.data_inicio <= p_data::date
     ORDER BY v.data_inicio DESC
     LIMIT 1
  $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_icms.buscaversaoefdfiscal(p_data timestamp) RETURNS varchar
  LANGUAGE sql STABLE
  AS $$ SELECT pkg_apuracao_icms.busca_versao('EFD', p_data) $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_icms.buscaversaopgvat(p_data timestamp) RETURNS varchar
  LANGUAGE sql STABLE
  AS $$ SELECT pkg_apuracao_icms.busca_versao('PGVAT', p_data) $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_icms.buscaversaodief(p_data timestamp) RETURNS varchar
  LANGUAGE sql STABLE
  AS $$ SELECT pkg_apuracao_icms.busca_versao('DIEF', p_data) $$;
