-- Register C110 of layout 017: the observation of a note (korva_fis.efd_notas_c110_017: also an input
-- note without observation that refers to supply documents, "NOTA SUPRIMENTOS REFERENCIADA"); COD_INF
-- the last six digits of the note's id, as in register 0450; TXT_COMPL its first 247 characters.
SELECT 'C110' AS reg,
       right(lpad(CAST(n.id_nota_fiscal AS varchar), 6, '0'), 6) AS cod_inf,
       substr(translate(btrim(n.observacoes), chr(13) || chr(10), '  '), 1, 247) AS txt_compl,
       n.id_nota_fiscal
  FROM korva_fis.efd_notas_c110_017(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                    CAST(:escopo_empresas AS integer)) n
 ORDER BY n.id_nota_fiscal
