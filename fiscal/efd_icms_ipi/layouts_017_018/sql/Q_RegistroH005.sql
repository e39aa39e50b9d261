-- Register H005: one row, whose line the run composes (the data base, the inventory total and
-- MOT_INV 01); chave_h005 is the key of its H010 lines.
SELECT 'H005' AS reg,
       1 AS chave_h005
  FROM dual
