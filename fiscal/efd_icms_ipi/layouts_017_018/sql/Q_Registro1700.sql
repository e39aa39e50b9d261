-- Register 1700: the contingency ranges of korva_fis.efd_contingencia_1700, in the order of their key
-- (1710 is read in step by it).
SELECT '1700' AS reg,
       c.cod_disp AS cod_disp,
       '55' AS cod_mod,
       coalesce(nullif(c.ser, ''), ' ') AS ser,
       ' ' AS sub,
       CAST(c.num_doc_ini AS varchar) AS num_doc_ini,
       CAST(c.num_doc_fim AS varchar) AS num_doc_fim,
       c.num_aut AS num_aut,
       c.chave_1700 COLLATE "C" AS chave_1700
  FROM korva_fis.efd_contingencia_1700(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                       CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) c
 ORDER BY c.chave_1700 COLLATE "C"
