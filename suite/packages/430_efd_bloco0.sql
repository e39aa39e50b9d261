-- What several registers of block 0 of the EFD ICMS/IPI file share, so that a parent
-- register and the children read in step with it select the same records.
--
-- korva_fis.efd_bens_ciap(codigo_empresa, data_inicial, data_final): the fixed assets (id_bem) of the
--   company group (pkg_apuracao_icms.empresas_grupo) with a CIAP installment dated in the period that
--   are not written off before the period's first day. Registers 0500 and 0600, the CIAP query of the
--   period and the item list read it.
--
-- korva_fis.efd_bens_0300(codigo_empresa, data_inicial, data_final): those assets and the principal
--   assets of those that are components: the assets of registers 0300 and 0305.
--
-- korva_nfe.limpa_temp_itens_bloco0(): empties the item list of block 0 (the work table
--   korva_nfe.temp_itens_bloco0, schema 430) for the session and drops the rows of ended sessions;
--   korva_nfe.analisa_temp_itens_bloco0() refreshes its statistics once a run has filled it.

-- The functions that read the company's documents take escopo last (default 1): the companies they
-- read, as pkg_apuracao_icms.empresas_grupo's second argument (the file's run value escopo_empresas).
DROP FUNCTION IF EXISTS korva_fis.efd_bens_ciap(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_bens_ciap(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                   p_escopo numeric DEFAULT 1)
  RETURNS SETOF integer
  LANGUAGE sql STABLE
  AS $$
    SELECT b.id_bem
      FROM korva_fis.bem b
     WHERE b.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
       AND (b.data_baixa IS NULL OR b.data_baixa >= p_data_inicial)
       AND EXISTS (SELECT 1
                     FROM korva_fis.conta_corrente_ciap c
                    WHERE c.id_bem = b.id_bem
                      AND c.data_referencia BETWEEN p_data_inicial AND p_data_final)
  $$;

DROP FUNCTION IF EXISTS korva_fis.efd_bens_0300(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_bens_0300(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                   p_escopo numeric DEFAULT 1)
  RETURNS SETOF integer
  LANGUAGE sql STABLE
  AS $$
    WITH bens AS (
      SELECT korva_fis.efd_bens_ciap(p_codigo_empresa, p_data_inicial, p_data_final, p_escopo) AS id_bem
    )
    SELECT id_bem FROM bens
    UNION
    SELECT b.id_bem_principal
      FROM korva_fis.bem b
     WHERE b.id_bem IN (SELECT id_bem FROM bens)
       AND b.id_bem_principal IS NOT NULL
  $$;

-- Empties the item list of the current session and drops the rows of sessions that have ended;
-- returns how many rows went. The running sessions are read once, not once per row.
CREATE OR REPLACE FUNCTION korva_nfe.limpa_temp_itens_bloco0() RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog
  AS $$
DECLARE
  atual text := korva.sessao_banco();
  ativas text[] := korva.sessoes_ativas();
  n integer;
BEGIN
  DELETE FROM korva_nfe.temp_itens_bloco0_sessao t
   WHERE t.sessao = atual OR NOT (t.sessao = ANY (ativas));
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END $$;

-- Refreshes the planner's statistics of the item list after a run filled it. A small sample: its
-- readers need the list's size and its numbers of codes, not fine histograms of every column.
CREATE OR REPLACE FUNCTION korva_nfe.analisa_temp_itens_bloco0() RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog
  SET default_statistics_target = 20
  AS $$
BEGIN
  ANALYZE korva_nfe.temp_itens_bloco0_sessao;
END $$;
