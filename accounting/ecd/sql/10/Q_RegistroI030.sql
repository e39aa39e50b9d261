-- The opening term in 11 fields, without the closing date: no period.
SELECT 'I030' AS reg,
       'TERMO DE ABERTURA' AS dnrc_abert,
       CAST(:NUM_ORD AS numeric) AS num_ord,
       CASE CAST(:IND_ESC AS varchar)
         WHEN 'G' THEN 'LIVRO DIÁRIO'
         WHEN 'R' THEN 'LIVRO DIÁRIO COM ESCRITURAÇÃO RESUMIDA'
         WHEN 'A' THEN 'LIVRO DIÁRIO AUXILIAR AO DIÁRIO COM ESCRITURAÇÃO RESUMIDA'
         WHEN 'B' THEN 'LIVRO BALANCETES DIÁRIOS E BALANÇO'
         WHEN 'Z' THEN 'RAZÃO AUXILIAR'
         ELSE '' END AS nat_livr,
       'QTD_LIN_I030' AS qtd_lin,
       e.razao_social AS nome,
       substr(e.nire, 1, 11) AS nire,
       lpad(korva.so_numero(e.cgc), 14, '0') AS cnpj,
       to_char(e.data_nire, 'DDMMYYYY') AS dt_arq,
       '' AS dt_arq_conv,
       ci.nome AS desc_mun
  FROM korva_fis.empresa e
  LEFT JOIN korva_fin.cep c ON c.cep = translate(btrim(e.cep), '.-', '')
  LEFT JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade
 WHERE e.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
