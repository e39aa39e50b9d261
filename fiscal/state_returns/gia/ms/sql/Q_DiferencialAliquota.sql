-- MS line 04: entry notes of the period with a differential base or ICMS above zero (after the CFOP
-- exclusion of line 01), group X the notes of RS, SC, PR, SP, RJ and MG, group Y the others; one row
-- when there is such a note.
WITH d AS (
  SELECT e.uf IN ('RS', 'SC', 'PR', 'SP', 'RJ', 'MG') AS x,
         e.aliquota_icms_diferencial AS aliquota,
         e.base_calculo_icms_diferencial AS base,
         e.valor_icms_diferencial AS icms
    FROM korva_fis.v_nota_entrada_icms e
   WHERE e.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:codigo_empresa, :leiaute_0210))
     AND e.data_saida_entrada::date BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(e.situacao_nfe, ' ') NOT IN ('C', 'G')
     AND e.cfop IS NOT NULL
     AND CASE WHEN :leiaute_0210 = 1 AND e.uf_empresa = 'SP' THEN e.cfop NOT IN (1602, 5602)
              ELSE e.cfop NOT IN (1602, 5602, 5927) END
     AND (coalesce(e.base_calculo_icms_diferencial, 0) > 0 OR coalesce(e.valor_icms_diferencial, 0) > 0)
)
SELECT '04' AS gia_tiponumero,
       round(max(aliquota) FILTER (WHERE x), 2) AS aliquotax,
       round(max(aliquota) FILTER (WHERE NOT x), 2) AS aliquotay,
       sum(base) FILTER (WHERE x) AS basecalculox,
       sum(base) FILTER (WHERE NOT x) AS basecalculoy,
       sum(icms) FILTER (WHERE x) AS icmsapuradox,
       sum(icms) FILTER (WHERE NOT x) AS icmsapuradoy
  FROM d
HAVING count(*) > 0
