-- Register E300: one line per row of the period's DIFAL apuração, with its state and its id, so that a
-- state of two rows gets two lines; a period without rows gets one line for the company's state,
-- without id. E310 follows each line by the row (chave_difal: the row's id, 0 without one).
WITH linhas AS (
  SELECT CAST(d.uf AS varchar) AS uf, d.id_apuracao_difal
    FROM korva_fis.apuracao_difal d
   WHERE d.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
  UNION ALL
  SELECT CAST(e.uf AS varchar), NULL
    FROM korva_fis.apuracao_icms a
    JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
   WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
     AND NOT EXISTS (SELECT 1 FROM korva_fis.apuracao_difal d WHERE d.id_apuracao_icms = a.id_apuracao_icms)
)
SELECT 'E300' AS reg,
       l.uf,
       to_char(a.data_inicial, 'DDMMYYYY') AS dt_ini,
       to_char(a.data_final, 'DDMMYYYY') AS dt_fin,
       l.id_apuracao_difal,
       coalesce(l.id_apuracao_difal, 0) AS chave_difal
  FROM linhas l
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
 ORDER BY chave_difal
