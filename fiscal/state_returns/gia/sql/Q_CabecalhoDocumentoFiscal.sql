-- Nova GIA record 05: the header of the declaration (its four counts are formed by the window); the
-- previous period's credit balance only in layout 0210 (leiaute_0210 1), zeros before it.
SELECT '05' AS cr_cabecalho,
       btrim(translate(coalesce(e.inscricao_estadual, ''), '.-', '')) AS ie,
       translate(coalesce(e.cgc, ''), './-', '') AS cgc,
       '0000000' AS cnae,
       '01' AS regtrib,
       to_char(CAST(:data_inicial AS date), 'YYYYMM') AS refgia,
       '000000' AS refinicial,
       '01' AS tipo,
       '1' AS movimento,
       '0' AS transmitida,
       CASE WHEN :leiaute_0210 = 1 THEN
         (SELECT sum(a.saldo_credor_periodo_anterior) FROM korva_fis.apuracao_icms a
           WHERE a.codigo_empresa = e.codigo_empresa
             AND a.data_inicial >= CAST(:data_inicial AS date) AND a.data_final <= CAST(:data_final AS date))
       END AS saldocredperiodoant,
       0 AS saldocredperiodoantst,
       translate(coalesce(e.cgc, ''), './-', '') AS origemsoftware,
       '0' AS origempredig,
       0 AS icmsfixper,
       repeat('0', 32) AS chaveinterna,
       '0000' AS constante
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :codigo_empresa
