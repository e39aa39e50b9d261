-- Register D195: the book observations of a transport document not of situations '02' to '05' (those
-- of its CAT 66 adjustments among them), with text: COD_INF the observation id's last six digits,
-- TXT_COMPL the text with line breaks as blanks, at most 247 characters. chave_d195 binds D197; primeira
-- marks the document's first line.
WITH obs AS (
  SELECT n.chave_d100, n.id_nota_fiscal, l.id_observacao_livro, l.observacao
    FROM korva_fis.efd_notas_d100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                  CAST(:escopo_empresas AS integer)) n
    JOIN korva_fis.observacao_livro l ON l.id_nota_fiscal = n.id_nota_fiscal
   WHERE n.cod_sit NOT IN ('02', '03', '04', '05')
     AND nullif(btrim(l.observacao), '') IS NOT NULL
)
SELECT 'D195' AS reg,
       lpad(right(CAST(o.id_observacao_livro AS varchar), 6), 6, '0') AS cod_inf,
       substr(btrim(translate(o.observacao, E'\r\n', '  ')), 1, 247) AS txt_compl,
       o.chave_d100,
       o.id_nota_fiscal,
       o.id_observacao_livro,
       CAST(o.chave_d100 || lpad(CAST(o.id_observacao_livro AS varchar), 10, '0') AS varchar) COLLATE "C" AS chave_d195
  FROM obs o
 ORDER BY o.chave_d100 COLLATE "C", o.id_observacao_livro
