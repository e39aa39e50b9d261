-- MS line 02: the company's own ledger row (type P) of the period, only when it has an adjustment
-- entry above zero (leiaute_0210 1: of a code with EFD_GIA 1 and DIEF 0; 0: of any code).
WITH a AS (
  SELECT * FROM korva_fis.apuracao_icms
   WHERE codigo_empresa = :codigo_empresa AND tipo = 'P'
     AND data_inicial = CAST(:data_inicial AS date) AND data_final = CAST(:data_final AS date)
), i AS (
  SELECT it.id_apuracao_icms, it.valor, h.tipo, coalesce(h.estorno, 0) AS estorno
    FROM korva_fis.apuracao_icms_item it
    JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
   WHERE it.id_apuracao_icms IN (SELECT id_apuracao_icms FROM a) AND it.valor > 0
     AND (:leiaute_0210 = 0 OR (coalesce(h.efd_gia, 0) = 1 AND coalesce(h.dief, 0) = 0))
)
SELECT '02' AS gia_tiponumero,
       a.valor_saida AS saidprestdebimposto,
       (SELECT sum(valor) FROM i WHERE i.id_apuracao_icms = a.id_apuracao_icms AND tipo = 'D' AND estorno = 0) AS outrosdeb,
       0 AS estornocredsaidbcecp,
       (SELECT sum(valor) FROM i WHERE i.id_apuracao_icms = a.id_apuracao_icms AND tipo = 'C' AND estorno = 1) AS estornocred,
       a.total_debito AS totaldeb,
       a.valor_entrada AS entraquiscredimposto,
       a.saldo_credor_periodo_anterior AS saldocredorexanterior,
       (SELECT sum(valor) FROM i WHERE i.id_apuracao_icms = a.id_apuracao_icms AND tipo = 'C' AND estorno = 0) AS outroscred,
       (SELECT sum(valor) FROM i WHERE i.id_apuracao_icms = a.id_apuracao_icms AND tipo = 'D' AND estorno = 1) AS estornodeb,
       a.total_credito AS totalcred,
       a.saldo_devedor AS saldodevedor,
       0 AS saldocredor,
       a.deducao AS deducoes,
       a.imposto_recolher AS impostorecolher,
       a.saldo_credor_transportar AS saldocredortransportar,
       0 AS saldocredortransferir
  FROM a
 WHERE EXISTS (SELECT 1 FROM i WHERE i.id_apuracao_icms = a.id_apuracao_icms)
 ORDER BY a.id_apuracao_icms
