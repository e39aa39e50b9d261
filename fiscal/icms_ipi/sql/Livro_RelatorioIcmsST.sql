-- The printed ICMS-ST book: one row per state's ICMS-ST ledger row of the apuração, with the company and
-- the state's figures; the category sums come from the row's adjustment entries.
--   debit total  = outputs + other debits + credit reversals
--   credit total = entries + debit reversals + other credits + credit brought forward + returns
--   to pay = debit total - credit total - deductions when positive; else carried forward its absolute value
WITH linhas AS (
  SELECT st.id_apuracao_icms_st, st.uf,
         coalesce(st.valor_saida, 0) AS deb, coalesce(st.valor_entrada, 0) AS cred,
         coalesce(st.saldo_credor_periodo_anterior, 0) AS sc, coalesce(st.valor_devolucao_icms_st, 0) AS dev,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0), 0) AS od,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1), 0) AS ec,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) AS oc,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1), 0) AS ed,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'E' AND h.estorno = 0), 0) AS ded
    FROM korva_fis.apuracao_icms_st st
    LEFT JOIN korva_fis.apuracao_icms_st_item i ON i.id_apuracao_icms_st = st.id_apuracao_icms_st
    LEFT JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
   WHERE st.id_apuracao_icms = :ID_APURACAO
   GROUP BY st.id_apuracao_icms_st, st.uf, st.valor_saida, st.valor_entrada, st.saldo_credor_periodo_anterior,
            st.valor_devolucao_icms_st
), totais AS (
  SELECT l.*, l.deb + l.od + l.ec AS td, l.cred + l.ed + l.oc AS sub, l.cred + l.ed + l.oc + l.sc + l.dev AS tc
    FROM linhas l
)
SELECT t.id_apuracao_icms_st AS "ID_APURACAO_ICMS_ST",
       t.uf AS "UF",
       emp.razao_social AS "RAZAO_SOCIAL",
       emp.cgc AS "CGC",
       translate(coalesce(emp.inscricao_estadual, ''), '.-/\; ', '') AS "INSCRICAO_ESTADUAL",
       t.deb AS "VALOR_IMPOSTO_ICMS_DEBITO",
       t.od AS "OUTROS_DEBITOS_ICMS",
       t.ec AS "ESTORNOS_CREDITO_ICMS",
       t.td AS "TOTAL_DEBITO_IMPOSTO_ICMS",
       t.cred AS "VALOR_IMPOSTO_ICMS_CREDITO",
       t.oc AS "OUTROS_CREDITO_ICMS",
       t.ed AS "ESTORNOS_DEBITO_ICMS",
       t.dev AS "VALOR_DEVOLUCAO_ICMS",
       t.sub AS "SUBTOTAL_ICMS",
       t.sc AS "SALDO_CREDOR_ICMS",
       t.tc AS "TOTAL_CREDITO_IMPOSTO_ICMS",
       greatest(t.td - t.tc, 0) AS "SALDO_DEVEDOR_ICMS",
       t.ded AS "DEDUCAO_ICMS",
       greatest(t.td - t.tc - t.ded, 0) AS "IMPOSTO_RECOLHER_ICMS",
       CASE WHEN t.td - t.tc - t.ded > 0 THEN 0 ELSE abs(t.td - t.tc - t.ded) END AS "SALDOCR_TRANS_SEGUINTE_ICMS"
  FROM totais t, korva_fis.empresa emp
 WHERE emp.codigo_empresa = :CODIGO_EMPRESA
 ORDER BY t.uf
