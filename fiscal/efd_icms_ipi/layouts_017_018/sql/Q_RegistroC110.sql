-- Register C110: the observation of a note of korva_fis.temp_notas_c110; COD_INF the last six digits of
-- the note's id, as in register 0450; TXT_COMPL its first 247 characters with line breaks as blanks.
SELECT 'C110' AS reg,
       right(lpad(CAST(n.id_nota_fiscal AS varchar), 6, '0'), 6) AS cod_inf,
       substr(translate(btrim(n.observacoes), chr(13) || chr(10), '  '), 1, 247) AS txt_compl,
       n.id_nota_fiscal
  FROM korva_fis.temp_notas_c110 n
 ORDER BY n.id_nota_fiscal
