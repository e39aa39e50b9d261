-- Partial apurações of pkg_apuracao_icms: the book of a partial, its delete and its link to the principal.
--
-- resumo_apuracao_parcial(p_data_inicial, p_data_final, p_codigo_empresa, p_id_apuracao,
--                         p_id_apuracao_principal)
--   The book of the partial p_id_apuracao (one row, the columns of resumo_apuracao_icms): the invoices
--   of the company group in the partial's dates and the adjustment entries of the partial itself (an
--   entry carried from elsewhere counts too). Differences from the principal's book:
--     extra-apuração debits  entries of origem other than 'I' (null read as 'M') whose code has tipo
--                            'D', estorno 0 and extra_apuracao 1
--     deductions             entries of tipo 'E', estorno 0, whatever their origem
--     credit balance brought forward  ICMS: saldo_credor_transportar of the latest other apuração of the
--                            company (neither the principal nor the partial) starting from the first
--                            day of the month of the day before the partial's start up to that day;
--                            IPI: the same over the IPI ledger rows; 0 when there is none
--   While the partial is being created p_id_apuracao is 0: the entry lines are 0.
--
-- exclui_apuracao_parcial(p_id_apuracao_parcial, p_id_apuracao_icms)
--   What goes with a partial before its row is deleted, in this order: the payable titles of the
--   partial with their cost lines (every title of the partial), the FUNDEINFRA entries of the principal
--   p_id_apuracao_icms carried from the partial's, the partial's own FUNDEINFRA entries, its IPI entries
--   and IPI ledger row, its ICMS-ST entries and rows, its DIFAL and FCP entries and rows, its link.
--
-- relaciona_apuracao_parcial(p_id_apuracao_parcial, p_id_apuracao_principal)
--   Links the partial to the principal: the existing link row moves, else one is inserted.

CREATE OR REPLACE FUNCTION pkg_apuracao_icms.resumo_apuracao_parcial(
    p_data_inicial timestamp, p_data_final timestamp, p_codigo_empresa numeric, p_id_apuracao numeric,
    p_id_apuracao_principal numeric)
  RETURNS SETOF pkg_apuracao_icms.livro_apuracao
  LANGUAGE sql STABLE
  AS $$
    WITH grupo AS (
      SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, 1) AS codigo_empresa
    ), janela AS (
      SELECT date_trunc('month', p_data_inicial::date - 1)::date AS inicio, p_data_inicial::date - 1 AS fim
    ), saidas AS (
      SELECT coalesce(sum(s.valor_icms), 0) AS icms, coalesce(sum(s.vlr_ipi_item), 0) AS ipi
        FROM korva_fis.v_nota_saida_icms s
       WHERE s.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
         AND s.data_emissao BETWEEN p_data_inicial::date AND p_data_final::date
    ), entradas AS (
      SELECT coalesce(sum(e.valor_icms), 0) AS icms, coalesce(sum(e.vlr_ipi_item), 0) AS ipi
        FROM korva_fis.v_nota_entrada_icms e
       WHERE e.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
         AND e.data_saida_entrada BETWEEN p_data_inicial::date AND p_data_final::date
    ), lanc_icms AS (
      SELECT coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0 AND coalesce(h.extra_apuracao, 0) = 0
                                             AND coalesce(i.origem, 'M') <> 'F'), 0) AS outros_debitos,
             coalesce(sum(i.valor) FILTER (WHERE coalesce(i.origem, 'M') <> 'I' AND h.tipo = 'D' AND h.estorno = 0
                                             AND coalesce(h.extra_apuracao, 0) = 1), 0) AS extra,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1), 0) AS estornos_credito,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) AS outros_credito,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1), 0) AS estornos_debito,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'E' AND h.estorno = 0), 0) AS deducao
        FROM korva_fis.apuracao_icms_item i
        JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
       WHERE i.id_apuracao_icms = p_id_apuracao
    ), lanc_ipi AS (
      SELECT coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0), 0) AS outros_debitos,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1), 0) AS estornos_credito,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) AS outros_credito,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1), 0) AS estornos_debito,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'E' AND h.estorno = 0), 0) AS deducao
        FROM korva_fis.apuracao_ipi_item i
        JOIN korva_fis.historico_ipi h ON h.id_historico_ipi = i.id_historico_ipi
       WHERE i.id_apuracao_ipi = p_id_apuracao
    ), anterior AS (
      SELECT coalesce((SELECT coalesce(a.saldo_credor_transportar, 0)
                         FROM korva_fis.apuracao_icms a, janela j
                        WHERE a.codigo_empresa = p_codigo_empresa
                          AND a.id_apuracao_icms NOT IN (p_id_apuracao, p_id_apuracao_principal)
                          AND a.data_inicial BETWEEN j.inicio AND j.fim
                        ORDER BY a.data_inicial DESC, a.id_apuracao_icms DESC
                        LIMIT 1), 0) AS icms,
             coalesce((SELECT coalesce(b.saldo_credor_transportar, 0)
                         FROM korva_fis.apuracao_ipi b, janela j
                        WHERE b.codigo_empresa = p_codigo_empresa
                          AND b.id_apuracao_ipi NOT IN (p_id_apuracao, p_id_apuracao_principal)
                          AND b.data_inicial BETWEEN j.inicio AND j.fim
                        ORDER BY b.data_inicial DESC, b.id_apuracao_ipi DESC
                        LIMIT 1), 0) AS ipi
    ), base AS (
      SELECT s.icms AS deb_icms, s.ipi AS deb_ipi, e.icms AS cred_icms, e.ipi AS cred_ipi,
             li.outros_debitos AS od_icms, li.extra, li.estornos_credito AS ec_icms,
             li.outros_credito AS oc_icms, li.estornos_debito AS ed_icms, li.deducao AS ded_icms,
             lp.outros_debitos AS od_ipi, lp.estornos_credito AS ec_ipi, lp.outros_credito AS oc_ipi,
             lp.estornos_debito AS ed_ipi, lp.deducao AS ded_ipi,
             an.icms AS sc_icms, an.ipi AS sc_ipi
        FROM saidas s, entradas e, lanc_icms li, lanc_ipi lp, anterior an
    )
    SELECT l.*
      FROM base b,
           LATERAL pkg_apuracao_icms.saldos_livro(b.deb_icms, b.deb_ipi, b.cred_icms, b.cred_ipi, b.od_icms, b.extra,
                                                   b.ec_icms, b.oc_icms, b.ed_icms, b.ded_icms, b.od_ipi, b.ec_ipi,
                                                   b.oc_ipi, b.ed_ipi, b.ded_ipi, b.sc_icms, b.sc_ipi) l
  $$;

CREATE OR REPLACE PROCEDURE pkg_apuracao_icms.exclui_apuracao_parcial(p_id_apuracao_parcial numeric,
                                                                      p_id_apuracao_icms numeric)
  LANGUAGE plpgsql
  AS $$
BEGIN
  DELETE FROM korva_fin.custo_titulo_pagar
   WHERE id_titulo_pagar IN (SELECT t.id_titulo_pagar FROM korva_fin.titulo_pagar t
                              WHERE t.id_apuracao_icms = p_id_apuracao_parcial);
  DELETE FROM korva_fin.titulo_pagar WHERE id_apuracao_icms = p_id_apuracao_parcial;
  DELETE FROM korva_fis.apuracao_icms_item
   WHERE id_apuracao_icms = p_id_apuracao_icms
     AND origem = 'I'
     AND id_apuracao_icms_item_parcial IN (SELECT o.id_apuracao_icms_item
                                             FROM korva_fis.apuracao_icms_item o
                                            WHERE o.id_apuracao_icms = p_id_apuracao_parcial
                                              AND o.origem = 'I'
                                              AND o.id_apuracao_icms_item_parcial IS NULL);
  DELETE FROM korva_fis.apuracao_icms_item
   WHERE id_apuracao_icms = p_id_apuracao_parcial AND origem = 'I' AND id_apuracao_icms_item_parcial IS NULL;
  DELETE FROM korva_fis.apuracao_ipi_item WHERE id_apuracao_ipi = p_id_apuracao_parcial;
  DELETE FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = p_id_apuracao_parcial;
  DELETE FROM korva_fis.apuracao_icms_st_item
   WHERE id_apuracao_icms_st IN (SELECT s.id_apuracao_icms_st FROM korva_fis.apuracao_icms_st s
                                  WHERE s.id_apuracao_icms = p_id_apuracao_parcial);
  DELETE FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = p_id_apuracao_parcial;
  DELETE FROM korva_fis.apuracao_difal_item
   WHERE id_apuracao_difal IN (SELECT d.id_apuracao_difal FROM korva_fis.apuracao_difal d
                                WHERE d.id_apuracao_icms = p_id_apuracao_parcial);
  DELETE FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = p_id_apuracao_parcial;
  DELETE FROM korva_fis.relacionamento_apuracao_icms WHERE id_apuracao_icms_parcial = p_id_apuracao_parcial;
END $$;

CREATE OR REPLACE PROCEDURE pkg_apuracao_icms.relaciona_apuracao_parcial(p_id_apuracao_parcial numeric,
                                                                         p_id_apuracao_principal numeric)
  LANGUAGE plpgsql
  AS $$
BEGIN
  UPDATE korva_fis.relacionamento_apuracao_icms
     SET id_apuracao_icms_principal = p_id_apuracao_principal
   WHERE id_apuracao_icms_parcial = p_id_apuracao_parcial;
  IF NOT FOUND THEN
    INSERT INTO korva_fis.relacionamento_apuracao_icms
           (id_relacionamento_apuracao, id_apuracao_icms_parcial, id_apuracao_icms_principal)
    VALUES (nextval('korva_fis.sq_relaciona_apuracao_icms'), p_id_apuracao_parcial, p_id_apuracao_principal);
  END IF;
END $$;
