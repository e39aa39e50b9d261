-- The months of the period: its start and the first day of every later month up to its end, each
-- ending on its month's last day or, within the last month, on the period end.
SELECT 'I150' AS reg, to_char(m.d, 'DDMMYYYY') AS dt_ini, to_char(m.f, 'DDMMYYYY') AS dt_fin,
       m.d AS data_inicial, m.f AS data_final
  FROM (SELECT t.d, least(CAST(date_trunc('month', t.d) + interval '1 month - 1 day' AS date),
                          CAST(:DATA_FINAL AS date)) AS f
          FROM (SELECT CAST(:DATA_INICIAL AS date) AS d
                UNION
                SELECT CAST(g AS date)
                  FROM generate_series(date_trunc('month', CAST(:DATA_INICIAL AS date)) + interval '1 month',
                                       CAST(:DATA_FINAL AS date), interval '1 month') g) t
         WHERE t.d <= CAST(:DATA_FINAL AS date)) m
 ORDER BY m.d
