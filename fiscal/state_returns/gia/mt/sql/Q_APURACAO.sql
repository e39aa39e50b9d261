-- MT block APURACAO: the company's ledger rows of the period's days, of any type, per month, with
-- the debit and credit adjustment entries that are not reversals (leiaute_0210 1: of codes with
-- EFD_GIA 1; 0: of any code).
SELECT to_char(a.data_inicial, 'MM') AS mesreferencia,
       sum(a.valor_saida) AS valrdebitoimpostosaidas,
       sum(a.valor_entrada) AS valrcreditoimpostoentradas,
       sum((SELECT sum(it.valor) FROM korva_fis.apuracao_icms_item it
              JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
             WHERE it.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'D' AND coalesce(h.estorno, 0) = 0
               AND (:leiaute_0210 = 0 OR coalesce(h.efd_gia, 0) = 1))) AS valroutrosdebitos,
       sum((SELECT sum(it.valor) FROM korva_fis.apuracao_icms_item it
              JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
             WHERE it.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'C' AND coalesce(h.estorno, 0) = 0
               AND (:leiaute_0210 = 0 OR coalesce(h.efd_gia, 0) = 1))) AS valroutroscreditos,
       sum(a.estorno_credito) AS valrestornocreditos,
       sum(a.estorno_debito) AS valrestornodebitos,
       sum(a.saldo_credor_periodo_anterior) AS valrsaldocredorperiodoanterior,
       sum(a.saldo_credor_transportar) AS valrsaldocredorfimperiodo,
       sum(a.saldo_devedor) AS valrsaldodevedorfimperiodo
  FROM korva_fis.apuracao_icms a
 WHERE a.codigo_empresa = :codigo_empresa
   AND a.data_inicial = CAST(:data_inicial AS date) AND a.data_final = CAST(:data_final AS date)
 GROUP BY 1
 ORDER BY 1
