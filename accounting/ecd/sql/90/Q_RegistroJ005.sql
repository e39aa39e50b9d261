-- The closings of the fiscal years in the period (PERIODO_ANTERIOR 0), and the latest closing twelve
-- months earlier as the previous-year reference (PERIODO_ANTERIOR 1), not cancelled; by the dates.
WITH f AS (
  SELECT ce.data_inicio, ce.data_final, x.data_base, 0 AS periodo_anterior
    FROM korva_fis.encerramento_exercicio x
    JOIN korva_fis.configuracao_exercicio ce ON ce.id_configuracao_exercicio = x.id_configuracao_exercicio
   WHERE ce.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND x.data_cancelamento IS NULL
     AND x.data_base BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
  UNION ALL
  SELECT ce.data_inicio, ce.data_final, x.data_base, 1
    FROM korva_fis.encerramento_exercicio x
    JOIN korva_fis.configuracao_exercicio ce ON ce.id_configuracao_exercicio = x.id_configuracao_exercicio
   WHERE ce.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
     AND x.data_cancelamento IS NULL
     AND x.data_base = (SELECT max(y.data_base)
                          FROM korva_fis.encerramento_exercicio y
                          JOIN korva_fis.configuracao_exercicio cy ON cy.id_configuracao_exercicio = y.id_configuracao_exercicio
                         WHERE cy.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
                           AND y.data_cancelamento IS NULL
                           AND y.data_base BETWEEN (CAST(:DATA_INICIAL AS date) - interval '12 months')::date
                                               AND (CAST(:DATA_FINAL AS date) - interval '12 months')::date))
SELECT 'J005' AS reg,
       to_char(data_inicio, 'DDMMYYYY') AS dt_ini,
       to_char(data_final, 'DDMMYYYY') AS dt_fin,
       '1' AS id_dem,
       ' ' AS cab_dem,
       data_inicio AS data_inicial,
       data_final,
       data_base AS data_encerramento,
       periodo_anterior,
       count(*) OVER () AS qtde_linha
  FROM f
 ORDER BY data_base, data_inicio, data_final
