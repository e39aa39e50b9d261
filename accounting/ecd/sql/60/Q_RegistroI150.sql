-- The months of the period by whole months: the first day of every month that lies in the period
-- (a start after a month's first day skips that month), each ending on its month's last day.
SELECT 'I150' AS reg, to_char(m.d, 'DDMMYYYY') AS dt_ini, to_char(m.f, 'DDMMYYYY') AS dt_fin,
       m.d AS data_inicial, m.f AS data_final
  FROM (SELECT CAST(g AS date) AS d, CAST(g + interval '1 month - 1 day' AS date) AS f
          FROM generate_series(date_trunc('month', CAST(:DATA_INICIAL AS date)), CAST(:DATA_FINAL AS date),
                               interval '1 month') g
         WHERE CAST(g AS date) >= CAST(:DATA_INICIAL AS date)) m
 ORDER BY m.d
