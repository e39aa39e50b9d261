-- One statement; a ";" in a comment ends nothing;
SELECT 'a;b' AS texto, "x;y" AS nome
  FROM dual
