-- The printed ICMS and IPI books of an apuração: one row with the company, the figures of both books and
-- the keys of the report's sections. Notes of the company group (the companies with the company's
-- trimmed CNPJ) dated in the period; the adjustment entries of the apuração itself.
--   credit brought forward (ICMS): the carried credit of the group's principal apuração that starts on
--     the first day of the previous month, plus, for a partial apuração, that of the latest other
--     apuração of the company started in the month of the day before the partial's start (the partial's
--     own principal left out); two apurações count each, the same apuração once
--   ICMS: balance due = TD - TC when positive; to pay = TD - TC - deductions when positive; carried
--     forward = |TD - TC - deductions| when negative
--   IPI: balance due = TD - TC when positive; to pay = balance due - deductions (may be negative);
--     carried forward = TC - TD when TD is smaller
WITH grupo AS (
  SELECT g.codigo_empresa
    FROM korva_fis.empresa g
   WHERE trim(g.cgc) = (SELECT trim(x.cgc) FROM korva_fis.empresa x WHERE x.codigo_empresa = :CODIGO_EMPRESA)
), periodo AS (
  SELECT CAST(:DATA_INICIAL AS date) AS inicio, CAST(:DATA_FINAL AS date) AS fim,
         CAST(:ID_APURACAO AS integer) AS id
), saidas AS (
  SELECT coalesce(sum(s.valor_icms), 0) AS icms, coalesce(sum(s.vlr_ipi_item), 0) AS ipi
    FROM korva_fis.v_nota_saida_icms s, periodo p
   WHERE s.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND s.data_emissao BETWEEN p.inicio AND p.fim
), entradas AS (
  SELECT coalesce(sum(e.valor_icms), 0) AS icms, coalesce(sum(e.vlr_ipi_item), 0) AS ipi
    FROM korva_fis.v_nota_entrada_icms e, periodo p
   WHERE e.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND e.data_saida_entrada BETWEEN p.inicio AND p.fim
), lanc_icms AS (
  SELECT coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0), 0) AS od,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1), 0) AS ec,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) AS oc,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1), 0) AS ed,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'E' AND h.estorno = 0
                                         AND i.origem IS NOT NULL AND i.origem <> 'U'), 0) AS ded
    FROM korva_fis.apuracao_icms_item i
    JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
   WHERE i.id_apuracao_icms = (SELECT id FROM periodo)
), lanc_ipi AS (
  SELECT coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0), 0) AS od,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1), 0) AS ec,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) AS oc,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1), 0) AS ed,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'E' AND h.estorno = 0), 0) AS ded
    FROM korva_fis.apuracao_ipi_item i
    JOIN korva_fis.historico_ipi h ON h.id_historico_ipi = i.id_historico_ipi
   WHERE i.id_apuracao_ipi = (SELECT id FROM periodo)
), anterior AS (
  SELECT a.id_apuracao_icms AS id, coalesce(a.saldo_credor_transportar, 0) AS valor
    FROM korva_fis.apuracao_icms a, periodo p
   WHERE a.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND a.data_inicial = CAST(date_trunc('month', p.inicio - interval '1 month') AS date)
     AND NOT EXISTS (SELECT 1 FROM korva_fis.relacionamento_apuracao_icms r
                      WHERE r.id_apuracao_icms_parcial = a.id_apuracao_icms)
   ORDER BY a.id_apuracao_icms
   LIMIT 1
), anterior_parcial AS (
  SELECT a.id_apuracao_icms AS id, coalesce(a.saldo_credor_transportar, 0) AS valor
    FROM korva_fis.apuracao_icms a, periodo p, korva_fis.relacionamento_apuracao_icms r
   WHERE r.id_apuracao_icms_parcial = p.id
     AND a.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND a.data_inicial BETWEEN CAST(date_trunc('month', p.inicio - 1) AS date) AND p.inicio - 1
     AND a.id_apuracao_icms <> r.id_apuracao_icms_principal
   ORDER BY a.data_inicial DESC, a.id_apuracao_icms DESC
   LIMIT 1
), credor AS (
  SELECT coalesce(sum(u.valor), 0) AS icms
    FROM (SELECT id, valor FROM anterior UNION SELECT id, valor FROM anterior_parcial) u
), credor_ipi AS (
  SELECT coalesce((SELECT coalesce(b.saldo_credor_transportar, 0)
                     FROM korva_fis.apuracao_ipi b, periodo p
                    WHERE b.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
                      AND b.data_inicial = CAST(date_trunc('month', p.inicio - interval '1 month') AS date)
                    ORDER BY b.id_apuracao_ipi
                    LIMIT 1), 0) AS ipi
), totais AS (
  SELECT s.icms AS deb_icms, e.icms AS cred_icms, li.od AS od_icms, li.ec AS ec_icms, li.oc AS oc_icms,
         li.ed AS ed_icms, li.ded AS ded_icms, c.icms AS sc_icms,
         s.icms + li.od + li.ec AS td_icms,
         e.icms + li.oc + li.ed AS sub_icms,
         e.icms + li.oc + li.ed + c.icms AS tc_icms,
         s.ipi AS deb_ipi, e.ipi AS cred_ipi, lp.od AS od_ipi, lp.ec AS ec_ipi, lp.oc AS oc_ipi,
         lp.ed AS ed_ipi, lp.ded AS ded_ipi, ci.ipi AS sc_ipi,
         s.ipi + lp.od + lp.ec AS td_ipi,
         e.ipi + lp.oc + lp.ed AS sub_ipi,
         e.ipi + lp.oc + lp.ed + ci.ipi AS tc_ipi
    FROM saidas s, entradas e, lanc_icms li, lanc_ipi lp, credor c, credor_ipi ci
)
SELECT emp.razao_social AS "RAZAO_SOCIAL",
       emp.cgc AS "CGC",
       translate(coalesce(emp.inscricao_estadual, ''), '.-/\; ', '') AS "INSCRICAO_ESTADUAL",
       session_user AS "USUARIO",
       a.id_apuracao_icms AS "ID_APURACAO_ICMS",
       t.deb_icms AS "VALOR_IMPOSTO_ICMS_DEBITO",
       t.od_icms AS "OUTROS_DEBITOS_ICMS",
       t.ec_icms AS "ESTORNOS_CREDITO_ICMS",
       t.oc_icms AS "OUTROS_CREDITO_ICMS",
       t.ed_icms AS "ESTORNOS_DEBITO_ICMS",
       t.td_icms AS "TOTAL_DEBITO_IMPOSTO_ICMS",
       t.cred_icms AS "VALOR_IMPOSTO_ICMS_CREDITO",
       t.sub_icms AS "SUBTOTAL_ICMS",
       t.sc_icms AS "SALDO_CREDOR_ICMS",
       t.tc_icms AS "TOTAL_CREDITO_IMPOSTO_ICMS",
       greatest(t.td_icms - t.tc_icms, 0) AS "SALDO_DEVEDOR_ICMS",
       t.ded_icms AS "DEDUCAO_ICMS",
       greatest(t.td_icms - t.tc_icms - t.ded_icms, 0) AS "IMPOSTO_RECOLHER_ICMS",
       CASE WHEN t.td_icms - t.tc_icms - t.ded_icms < 0 THEN abs(t.td_icms - t.tc_icms - t.ded_icms) ELSE 0 END
         AS "SALDOCR_TRANS_SEGUINTE_ICMS",
       t.deb_ipi AS "VALOR_IMPOSTO_IPI_DEBITO",
       t.cred_ipi AS "VALOR_IMPOSTO_IPI_CREDITO",
       t.od_ipi AS "OUTROS_DEBITOS_IPI",
       t.ec_ipi AS "ESTORNOS_CREDITO_IPI",
       t.oc_ipi AS "OUTROS_CREDITO_IPI",
       t.ed_ipi AS "ESTORNOS_DEBITO_IPI",
       t.ded_ipi AS "DEDUCAO_IPI",
       t.td_ipi AS "TOTAL_DEBITO_IMPOSTO_IPI",
       t.sub_ipi AS "SUBTOTAL_IPI",
       t.sc_ipi AS "SALDO_CREDOR_IPI",
       t.tc_ipi AS "TOTAL_CREDITO_IMPOSTO_IPI",
       greatest(t.td_ipi - t.tc_ipi, 0) AS "SALDO_DEVEDOR_IPI",
       CASE WHEN t.td_ipi < t.tc_ipi THEN t.tc_ipi - t.td_ipi ELSE 0 END AS "SALDOCR_TRANS_SEGUINTE_IPI",
       greatest(t.td_ipi - t.tc_ipi, 0) - t.ded_ipi AS "IMPOSTO_RECOLHER_IPI",
       0 AS "DEBITO_IMPOSTO", 1 AS "CREDITO_IMPOSTO", 2 AS "APURACAO_SALDOS", 3 AS "QUEBRA_OUTROS_DEBITOS",
       4 AS "QUEBRA_OUTROS_CREDITOS", 5 AS "QUEBRA_ESTORNO_CREDITOS", 6 AS "QUEBRA_ESTORNO_DEBITOS",
       7 AS "RESUMO_CFOP"
  FROM korva_fis.empresa emp, korva_fis.apuracao_icms a, totais t
 WHERE emp.codigo_empresa = :CODIGO_EMPRESA
   AND a.id_apuracao_icms = :ID_APURACAO
