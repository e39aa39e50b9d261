-- Register E300: one line per state of the DIFAL and FCP apuração (korva_fis.efd_ufs_e300), with the
-- period's dates; E310 follows each by its state.
SELECT 'E300' AS reg,
       u.uf,
       to_char(a.data_inicial, 'DDMMYYYY') AS dt_ini,
       to_char(a.data_final, 'DDMMYYYY') AS dt_fin,
       CAST(u.uf AS varchar) COLLATE "C" AS chave_uf
  FROM korva_fis.efd_ufs_e300(CAST(:id_apuracao_icms AS integer)) u
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
 ORDER BY chave_uf
