-- Register C855, read in step with C800 by id_nota_fiscal: the document's book observations
-- (korva_fis.observacao_livro) with a text, in the order of their codes; none for a document of
-- situations '02' to '05' (register 0460 lists the codes of the others). COD_OBS the last six digits of the
-- observation's id, TXT_COMPL its first 247 characters with line breaks as blanks. delimitador_fim and
-- id_nota_fiscal are read, never written.
SELECT 'C855' AS reg,
       right(lpad(CAST(o.id_observacao_livro AS varchar), 6, '0'), 6) AS cod_obs,
       coalesce(substr(btrim(translate(o.observacao, E'\r\n', '  ')), 1, 247), ' ') AS txt_compl,
       '#FIM#' AS delimitador_fim,
       o.id_nota_fiscal
  FROM korva_fis.observacao_livro o
 WHERE o.id_nota_fiscal IN (SELECT korva_fis.efd_notas_c800(CAST(:codigo_empresa AS integer),
                                                            CAST(:data_inicial AS date), CAST(:data_final AS date),
                                                            CAST(:escopo_empresas AS integer)))
   AND nullif(btrim(o.observacao), '') IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM korva_fis.v_nota_saida_icms v
                    WHERE v.id_nota_fiscal = o.id_nota_fiscal AND v.cod_sit IN ('02', '03', '04', '05'))
 ORDER BY o.id_nota_fiscal, 2
