-- pkg_apuracao_icms.gerar_apuracao_icms and the ICMS/IPI book of a period.
--
-- gerar_apuracao_icms(p_codigo_empresa, p_data_inicio, p_data_final, p_id_apuracao_icms,
--                     p_id_apuracao_parcial, p_consolidar_empresa_cnpj)
--   Computes the apuração A: the partial p_id_apuracao_parcial when it is above 0 (it must be linked to
--   the principal p_id_apuracao_icms), else the principal. A must exist and be open. The documents are
--   those of the company group (p_consolidar_empresa_cnpj = 1: the companies with the same trimmed CNPJ
--   and state registration; else the company alone) dated from p_data_inicio to p_data_final: outputs
--   by issue date, entries by entry date.
--   1. The invoice totals by CFOP (korva_fis.apuracao_icms_cfop) of A are rewritten: per CFOP the sums of
--      accounting value, ICMS base, ICMS, exempt, other, ICMS-ST and IPI; outputs of situation 'C'
--      (cancelled) and 'G' (denied) are left out. The ICMS of the outputs are the period's debits, that
--      of the entries its credits.
--   2. The automatic entries of A (origem 'A', automatico 1) are deleted and written again, with the
--      switches of the principal period:
--      - presumed or granted credit of the outputs, when saida_credito_registro_e110 is 1: per history
--        code (id_historico_cred_presumido) and apuração adjustment code of the items, the sum of
--        valor_credito_presumido, tipo_ajuste 'CP';
--      - returned sales, when devolucao_saida_debito_e110 is 1 and the period names a history code
--        (id_historico_icms): the presumed credit (valor_credito_presumido) of the entries of CFOP
--        1201, 1202, 1410, 1411, 2201, 2202, 2410 and 2411, under that history, tipo_ajuste 'CP'.
--      Items of notes of situation 'C' or 'G', or of situation codes '02' to '05', count nowhere; the
--      entry's adjustment code is the item's, else the history's own code. For a principal period the
--      documents dated within one of its partial apurações are left out: their entries are the
--      partial's, which the principal's book counts.
--   Manual entries and the entries of the funds are left as they are.
--   The debits and credits by CFOP leave out the same notes: situation 'C' or 'G', or situation codes
--   '02' to '05' (cancelled, denied, unused numbers), whose ICMS the period does not owe or take.
--
-- resumo_apuracao_icms(p_data_inicial, p_data_final, p_codigo_empresa, p_id_apuracao)
--   The book of a period (one row): invoice debits and credits of the company group, the adjustment
--   entries of the period and of its partial apurações by category, the credit balance brought from
--   the previous month's period of the company, and the balances:
--     total debit  TD = debits + other debits + credit reversals
--     subtotal        = credits + other credits + debit reversals
--     total credit TC = subtotal + balance brought forward
--     ICMS: balance due = TD - TC when positive; to pay = TD - TC - deductions when positive; carried
--           forward = |TD - TC - deductions| when negative
--     IPI:  balance due = TD - TC when positive; to pay = balance due - deductions (may be negative);
--           carried forward = |TD - TC| when negative
--   An ICMS entry carried from a partial apuração (id_apuracao_icms_item_parcial set) is left out, and
--   so are the notes that count nowhere (situation 'C' or 'G', situation codes '02' to '05').

CREATE OR REPLACE PROCEDURE pkg_apuracao_icms.gerar_apuracao_icms(
    p_codigo_empresa numeric, p_data_inicio date, p_data_final date, p_id_apuracao_icms numeric,
    p_id_apuracao_parcial numeric, p_consolidar_empresa_cnpj numeric)
  LANGUAGE plpgsql
  AS $$
DECLARE
  v_alvo      integer;
  v_principal korva_fis.apuracao_icms%ROWTYPE;
  v_empresa   integer;
BEGIN
  CALL pkg_apuracao_icms.registra_chamada('pkg_apuracao_icms.gerar_apuracao_icms',
    format('p_codigo_empresa=%s, p_data_inicio=%s, p_data_final=%s, p_id_apuracao_icms=%s, '
           'p_id_apuracao_parcial=%s, p_consolidar_empresa_cnpj=%s', p_codigo_empresa, p_data_inicio,
           p_data_final, p_id_apuracao_icms, p_id_apuracao_parcial, p_consolidar_empresa_cnpj));

  IF p_data_inicio IS NULL OR p_data_final IS NULL OR p_data_inicio > p_data_final THEN
    RAISE EXCEPTION 'Período inválido! Data Inicial maior que a Data Final! Por favor, verifique!';
  END IF;
  v_alvo := CASE WHEN coalesce(p_id_apuracao_parcial, 0) > 0 THEN p_id_apuracao_parcial
                 ELSE p_id_apuracao_icms END;
  CALL pkg_apuracao_icms.valida_apuracao_aberta(v_alvo);
  SELECT * INTO v_principal FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = p_id_apuracao_icms;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Apuração % não encontrada!', p_id_apuracao_icms;
  END IF;
  IF v_alvo <> p_id_apuracao_icms AND NOT EXISTS (
       SELECT 1 FROM korva_fis.relacionamento_apuracao_icms r
        WHERE r.id_apuracao_icms_parcial = v_alvo AND r.id_apuracao_icms_principal = p_id_apuracao_icms) THEN
    RAISE EXCEPTION 'Apuração parcial % não pertence à apuração %!', v_alvo, p_id_apuracao_icms;
  END IF;
  SELECT codigo_empresa INTO v_empresa FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = v_alvo;
  IF v_empresa NOT IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_consolidar_empresa_cnpj)) THEN
    RAISE EXCEPTION 'Apuração % não pertence à empresa %!', v_alvo, p_codigo_empresa;
  END IF;

  -- 1. Debits and credits by CFOP.
  DELETE FROM korva_fis.apuracao_icms_cfop WHERE id_apuracao_icms = v_alvo;
  INSERT INTO korva_fis.apuracao_icms_cfop
         (id_apuracao_icms, tipo_nota, cfop, valor_contabil, base_calculo_icms, valor_icms,
          valor_icms_isentas, valor_icms_outras, valor_icms_st, vlr_ipi_item)
  SELECT v_alvo, 'S', s.cfop, coalesce(sum(s.valor_contabil), 0), coalesce(sum(s.base_calculo_icms), 0),
         coalesce(sum(s.valor_icms), 0), coalesce(sum(s.valor_icms_isentas), 0),
         coalesce(sum(s.valor_icms_outras), 0), coalesce(sum(s.valor_icms_st), 0),
         coalesce(sum(s.vlr_ipi_item), 0)
    FROM korva_fis.v_nota_saida_icms s
   WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_consolidar_empresa_cnpj))
     AND s.data_emissao BETWEEN p_data_inicio AND p_data_final
     AND coalesce(s.situacao_nfe, 'A') NOT IN ('C', 'G')
     AND coalesce(s.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND s.cfop IS NOT NULL
   GROUP BY s.cfop
  UNION ALL
  SELECT v_alvo, 'E', e.cfop, coalesce(sum(e.valor_contabil), 0), coalesce(sum(e.base_calculo_icms), 0),
         coalesce(sum(e.valor_icms), 0), coalesce(sum(e.valor_icms_isentas), 0),
         coalesce(sum(e.valor_icms_outras), 0), coalesce(sum(e.valor_icms_st), 0),
         coalesce(sum(e.vlr_ipi_item), 0)
    FROM korva_fis.v_nota_entrada_icms e
   WHERE e.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_consolidar_empresa_cnpj))
     AND e.data_saida_entrada BETWEEN p_data_inicio AND p_data_final
     AND coalesce(e.situacao_nfe, 'A') NOT IN ('C', 'G')
     AND coalesce(e.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND e.cfop IS NOT NULL
   GROUP BY e.cfop;

  -- 2. Automatic entries.
  DELETE FROM korva_fis.apuracao_icms_item
   WHERE id_apuracao_icms = v_alvo AND origem = 'A' AND automatico = 1;

  IF v_principal.saida_credito_registro_e110 = 1 THEN
    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms, id_historico_icms, codigo_ajuste, observacao, valor, origem, automatico,
            tipo_ajuste)
    SELECT v_alvo, s.id_historico_cred_presumido, coalesce(s.cod_ajuste_presumido_apuracao, h.codigo_ajuste),
           'Crédito presumido/outorgado das saídas', sum(s.valor_credito_presumido), 'A', 1, 'CP'
      FROM korva_fis.v_nota_saida_icms s
      JOIN korva_fis.historico_icms h ON h.id_historico_icms = s.id_historico_cred_presumido
     WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_consolidar_empresa_cnpj))
       AND s.data_emissao BETWEEN p_data_inicio AND p_data_final
       AND coalesce(s.situacao_nfe, 'A') NOT IN ('C', 'G')
       AND coalesce(s.cod_sit, '00') NOT IN ('02', '03', '04', '05')
       AND s.valor_credito_presumido > 0
       AND (v_alvo <> p_id_apuracao_icms OR NOT pkg_apuracao_icms.data_em_parcial(p_id_apuracao_icms, s.data_emissao))
     GROUP BY s.id_historico_cred_presumido, coalesce(s.cod_ajuste_presumido_apuracao, h.codigo_ajuste);
  END IF;

  IF v_principal.devolucao_saida_debito_e110 = 1 AND v_principal.id_historico_icms IS NOT NULL THEN
    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms, id_historico_icms, codigo_ajuste, observacao, valor, origem, automatico,
            tipo_ajuste)
    SELECT v_alvo, h.id_historico_icms, h.codigo_ajuste,
           'Crédito presumido/outorgado das devoluções de saída', sum(e.valor_credito_presumido), 'A', 1, 'CP'
      FROM korva_fis.v_nota_entrada_icms e
      JOIN korva_fis.historico_icms h ON h.id_historico_icms = v_principal.id_historico_icms
     WHERE e.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_consolidar_empresa_cnpj))
       AND e.data_saida_entrada BETWEEN p_data_inicio AND p_data_final
       AND coalesce(e.situacao_nfe, 'A') NOT IN ('C', 'G')
       AND coalesce(e.cod_sit, '00') NOT IN ('02', '03', '04', '05')
       AND e.cfop IN (1201, 1202, 1410, 1411, 2201, 2202, 2410, 2411)
       AND e.valor_credito_presumido > 0
       AND (v_alvo <> p_id_apuracao_icms
            OR NOT pkg_apuracao_icms.data_em_parcial(p_id_apuracao_icms, e.data_saida_entrada))
     GROUP BY h.id_historico_icms, h.codigo_ajuste;
  END IF;
END $$;

-- The columns of the book's row, as resumo_apuracao_icms, resumo_apuracao_parcial and saldos_livro give it.
CREATE TYPE pkg_apuracao_icms.livro_apuracao AS (
    valor_imposto_icms_debito   numeric, valor_imposto_ipi_debito    numeric,
    valor_imposto_icms_credito  numeric, valor_imposto_ipi_credito   numeric,
    outros_debitos_icms         numeric, debitos_extra_apuracao      numeric,
    estornos_credito_icms       numeric, outros_credito_icms         numeric,
    estornos_debito_icms        numeric, deducao_icms                numeric,
    outros_debitos_ipi          numeric, estornos_credito_ipi        numeric,
    outros_credito_ipi          numeric, estornos_debito_ipi         numeric,
    deducao_ipi                 numeric, saldo_credor_icms           numeric,
    saldo_credor_ipi            numeric, devolucao_icms              numeric,
    devolucao_ipi               numeric,
    total_debito_imposto_icms   numeric, total_debito_imposto_ipi    numeric,
    subtotal_icms               numeric, subtotal_ipi                numeric,
    total_credito_imposto_icms  numeric, total_credito_imposto_ipi   numeric,
    saldo_devedor_icms          numeric, saldo_devedor_ipi           numeric,
    imposto_recolher_icms       numeric, imposto_recolher_ipi        numeric,
    saldocr_trans_seguinte_icms numeric, saldocr_trans_seguinte_ipi  numeric
);

-- saldos_livro(debits ICMS/IPI, credits ICMS/IPI, ICMS other debits, extra-apuração debits, credit
--              reversals, other credits, debit reversals, deductions, IPI the same but the extra, balance
--              brought forward ICMS/IPI)
--   The book's row (the columns of resumo_apuracao_icms) from its amounts: the totals and balances as
--   resumo_apuracao_icms tells; the returns are 0.
CREATE OR REPLACE FUNCTION pkg_apuracao_icms.saldos_livro(
    p_deb_icms numeric, p_deb_ipi numeric, p_cred_icms numeric, p_cred_ipi numeric, p_od_icms numeric,
    p_extra numeric, p_ec_icms numeric, p_oc_icms numeric, p_ed_icms numeric, p_ded_icms numeric,
    p_od_ipi numeric, p_ec_ipi numeric, p_oc_ipi numeric, p_ed_ipi numeric, p_ded_ipi numeric,
    p_sc_icms numeric, p_sc_ipi numeric)
  RETURNS SETOF pkg_apuracao_icms.livro_apuracao
  LANGUAGE sql IMMUTABLE
  AS $$
    WITH b AS (
      SELECT p_deb_icms AS deb_icms, p_deb_ipi AS deb_ipi, p_cred_icms AS cred_icms, p_cred_ipi AS cred_ipi,
             p_od_icms AS od_icms, p_extra AS extra, p_ec_icms AS ec_icms, p_oc_icms AS oc_icms,
             p_ed_icms AS ed_icms, p_ded_icms AS ded_icms, p_od_ipi AS od_ipi, p_ec_ipi AS ec_ipi,
             p_oc_ipi AS oc_ipi, p_ed_ipi AS ed_ipi, p_ded_ipi AS ded_ipi, p_sc_icms AS sc_icms,
             p_sc_ipi AS sc_ipi
    ), totais AS (
      SELECT b.*,
             b.deb_icms + b.od_icms + b.ec_icms AS td_icms,
             b.deb_ipi + b.od_ipi + b.ec_ipi AS td_ipi,
             b.cred_icms + b.oc_icms + b.ed_icms AS sub_icms,
             b.cred_ipi + b.oc_ipi + b.ed_ipi AS sub_ipi,
             b.cred_icms + b.oc_icms + b.ed_icms + b.sc_icms AS tc_icms,
             b.cred_ipi + b.oc_ipi + b.ed_ipi + b.sc_ipi AS tc_ipi
        FROM b
    )
    SELECT t.deb_icms, t.deb_ipi, t.cred_icms, t.cred_ipi,
           t.od_icms, t.extra, t.ec_icms, t.oc_icms, t.ed_icms, t.ded_icms,
           t.od_ipi, t.ec_ipi, t.oc_ipi, t.ed_ipi, t.ded_ipi,
           t.sc_icms, t.sc_ipi, 0::numeric, 0::numeric,
           t.td_icms, t.td_ipi, t.sub_icms, t.sub_ipi, t.tc_icms, t.tc_ipi,
           greatest(t.td_icms - t.tc_icms, 0), greatest(t.td_ipi - t.tc_ipi, 0),
           greatest(t.td_icms - t.tc_icms - t.ded_icms, 0),
           greatest(t.td_ipi - t.tc_ipi, 0) - t.ded_ipi,
           CASE WHEN t.td_icms - t.tc_icms - t.ded_icms < 0 THEN abs(t.td_icms - t.tc_icms - t.ded_icms) ELSE 0 END,
           CASE WHEN t.td_ipi - t.tc_ipi < 0 THEN abs(t.td_ipi - t.tc_ipi) ELSE 0 END
      FROM totais t
  $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_icms.resumo_apuracao_icms(
    p_data_inicial timestamp, p_data_final timestamp, p_codigo_empresa numeric, p_id_apuracao numeric)
  RETURNS SETOF pkg_apuracao_icms.livro_apuracao
  LANGUAGE sql STABLE
  AS $$
    WITH grupo AS (
      SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, 1) AS codigo_empresa
    ), conjunto AS (
      SELECT p_id_apuracao::integer AS id
      UNION
      SELECT r.id_apuracao_icms_parcial
        FROM korva_fis.relacionamento_apuracao_icms r
       WHERE r.id_apuracao_icms_principal = p_id_apuracao
    ), saidas AS (
      SELECT coalesce(sum(s.valor_icms), 0) AS icms, coalesce(sum(s.vlr_ipi_item), 0) AS ipi
        FROM korva_fis.v_nota_saida_icms s
       WHERE s.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
         AND s.data_emissao BETWEEN p_data_inicial::date AND p_data_final::date
         AND coalesce(s.situacao_nfe, 'A') NOT IN ('C', 'G')
         AND coalesce(s.cod_sit, '00') NOT IN ('02', '03', '04', '05')
    ), entradas AS (
      SELECT coalesce(sum(e.valor_icms), 0) AS icms, coalesce(sum(e.vlr_ipi_item), 0) AS ipi
        FROM korva_fis.v_nota_entrada_icms e
       WHERE e.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
         AND e.data_saida_entrada BETWEEN p_data_inicial::date AND p_data_final::date
         AND coalesce(e.situacao_nfe, 'A') NOT IN ('C', 'G')
         AND coalesce(e.cod_sit, '00') NOT IN ('02', '03', '04', '05')
    ), lanc_icms AS (
      SELECT coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0 AND coalesce(h.extra_apuracao, 0) = 0
                                             AND coalesce(i.origem, 'M') <> 'F'), 0) AS outros_debitos,
             coalesce(sum(i.valor) FILTER (WHERE coalesce(i.origem, 'M') IN ('F', 'U', 'M')
                                             AND h.estorno = 0 AND coalesce(h.extra_apuracao, 0) = 1
                                             AND (h.tipo = 'D' OR coalesce(i.origem, 'M') = 'U')), 0) AS extra,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1), 0) AS estornos_credito,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) AS outros_credito,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1), 0) AS estornos_debito,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'E' AND h.estorno = 0
                                             AND i.origem <> 'U'), 0) AS deducao
        FROM korva_fis.apuracao_icms_item i
        JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
       WHERE i.id_apuracao_icms IN (SELECT id FROM conjunto)
         AND i.id_apuracao_icms_item_parcial IS NULL
    ), lanc_ipi AS (
      SELECT coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0), 0) AS outros_debitos,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1), 0) AS estornos_credito,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) AS outros_credito,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1), 0) AS estornos_debito,
             coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'E' AND h.estorno = 0), 0) AS deducao
        FROM korva_fis.apuracao_ipi_item i
        JOIN korva_fis.historico_ipi h ON h.id_historico_ipi = i.id_historico_ipi
       WHERE i.id_apuracao_ipi IN (SELECT id FROM conjunto)
    ), anterior AS (
      SELECT coalesce((SELECT coalesce(a.saldo_credor_transportar, 0)
                         FROM korva_fis.apuracao_icms a
                        WHERE a.codigo_empresa = p_codigo_empresa
                          AND a.data_inicial = (p_data_inicial::date - interval '1 month')::date
                          AND NOT EXISTS (SELECT 1 FROM korva_fis.relacionamento_apuracao_icms r
                                           WHERE r.id_apuracao_icms_parcial = a.id_apuracao_icms)
                        ORDER BY a.id_apuracao_icms
                        LIMIT 1), 0) AS icms,
             coalesce((SELECT coalesce(b.saldo_credor_transportar, 0)
                         FROM korva_fis.apuracao_ipi b
                        WHERE b.codigo_empresa = p_codigo_empresa
                          AND b.data_inicial = (p_data_inicial::date - interval '1 month')::date
                        ORDER BY b.id_apuracao_ipi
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
