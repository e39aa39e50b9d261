WITH p AS (
  /* inclui Q_Parte */
)
SELECT p.a FROM p, (/*inclui Q_Parte*/) q
