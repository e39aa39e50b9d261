-- The printed DIFAL book: one row per state's DIFAL ledger row (origem 'D') of the apuração, with the
-- company and the state's figures; the category sums come from the row's adjustment entries; to pay,
-- balance due and carried forward follow the row's stored amounts.
WITH linhas AS (
  SELECT d.id_apuracao_difal, d.uf,
         coalesce(d.valor_saida_difal, 0) + coalesce(d.valor_saida_fcp, 0) AS deb,
         coalesce(d.valor_entrada_difal, 0) AS cred,
         coalesce(d.saldo_credor_periodo_anterior, 0) AS sc,
         coalesce(d.imposto_recolher, 0) AS recolher, coalesce(d.saldo_devedor, 0) AS devedor,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0), 0) AS od,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1), 0) AS ec,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) AS oc,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1), 0) AS ed,
         coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'E' AND h.estorno = 0), 0) AS ded
    FROM korva_fis.apuracao_difal d
    LEFT JOIN korva_fis.apuracao_difal_item i ON i.id_apuracao_difal = d.id_apuracao_difal
    LEFT JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
   WHERE d.id_apuracao_icms = :ID_APURACAO
     AND d.origem = 'D'
   GROUP BY d.id_apuracao_difal, d.uf, d.valor_saida_difal, d.valor_saida_fcp, d.valor_entrada_difal,
            d.saldo_credor_periodo_anterior, d.imposto_recolher, d.saldo_devedor
)
SELECT l.id_apuracao_difal AS "ID_APURACAO_DIFAL",
       l.uf AS "UF",
       emp.razao_social AS "RAZAO_SOCIAL",
       emp.cgc AS "CGC",
       translate(coalesce(emp.inscricao_estadual, ''), '.-/\; ', '') AS "INSCRICAO_ESTADUAL",
       l.deb AS "VALOR_DIFAL_DEBITO",
       l.od AS "OUTROS_DEBITOS_DIFAL",
       l.ec AS "ESTORNOS_CREDITO_DIFAL",
       l.deb + l.od + l.ec AS "TOTAL_DEBITO_IMPOSTO_DIFAL",
       l.cred AS "VALOR_DIFAL_CREDITO",
       l.oc AS "OUTROS_CREDITO_DIFAL",
       l.ed AS "ESTORNOS_DEBITO_DIFAL",
       l.cred + l.ed + l.oc AS "SUBTOTAL_DIFAL",
       l.sc AS "SALDO_CREDOR_DIFAL",
       l.cred + l.ed + l.oc + l.sc AS "TOTAL_CREDITO_IMPOSTO_DIFAL",
       greatest(l.devedor, 0) AS "SALDO_DEVEDOR_DIFAL",
       l.ded AS "DEDUCAO_DIFAL",
       greatest(l.recolher, 0) AS "IMPOSTO_RECOLHER_DIFAL",
       CASE WHEN l.recolher > 0 THEN 0 ELSE abs(l.recolher) END AS "SALDOCR_TRANS_SEGUINTE_DIFAL"
  FROM linhas l, korva_fis.empresa emp
 WHERE emp.codigo_empresa = :CODIGO_EMPRESA
 ORDER BY l.uf
