-- The closing term: the order number, the book's title by the form, the company, the file's
-- line-count placeholder and the period.
SELECT 'J900' AS reg,
       'TERMO DE ENCERRAMENTO' AS dnrc_encer,
       CAST(:NUM_ORD AS numeric) AS num_ord,
       CASE CAST(:IND_ESC AS varchar)
         WHEN 'G' THEN 'LIVRO DIÁRIO'
         WHEN 'R' THEN 'LIVRO DIÁRIO COM ESCRITURAÇÃO RESUMIDA'
         WHEN 'A' THEN 'LIVRO DIÁRIO AUXILIAR AO DIÁRIO COM ESCRITURAÇÃO RESUMIDA'
         WHEN 'B' THEN 'LIVRO BALANCETES DIÁRIOS E BALANÇO'
         WHEN 'Z' THEN 'RAZÃO AUXILIAR'
         ELSE '' END AS nat_livr,
       e.razao_social AS nome,
       'QTD_LIN_J900' AS qtd_lin,
       to_char(CAST(:DATA_INICIAL AS date), 'DDMMYYYY') AS dt_ini_escr,
       to_char(CAST(:DATA_FINAL AS date), 'DDMMYYYY') AS dt_fin_escr
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
