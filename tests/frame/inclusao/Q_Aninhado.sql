SELECT count(*) FROM (
  /* inclui Q_Todo */
) t
