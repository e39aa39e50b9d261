-- Register C895, read in step with C860 by chave_grupo: the book observations of the CF-e of register
-- C800 of the group's company, model and day, not of situations '02' to '05', one per distinct text, in the order of their codes (the
-- lowest observation id of the text). COD_OBS the last six digits of that id, TXT_COMPL the first 247
-- characters with line breaks as blanks. delimitador_fim and chave_grupo are read, never written.
WITH grupos AS (
  SELECT g.chave_grupo, g.codigo_empresa, g.modelo, g.data_emissao
    FROM korva_fis.efd_grupos_c860(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                   CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) g
), documentos AS (
  SELECT DISTINCT v.id_nota_fiscal, v.codigo_empresa, CAST(coalesce(v.modelo, '59') AS varchar) AS modelo, v.data_emissao
    FROM korva_fis.v_nota_saida_icms v
   WHERE v.codigo_empresa IN (SELECT g.codigo_empresa FROM grupos g)
     AND v.registro_efd = 'C800'
     AND v.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
), textos AS (
  SELECT g.chave_grupo, substr(btrim(translate(o.observacao, E'\r\n', '  ')), 1, 247) AS texto,
         min(o.id_observacao_livro) AS id_observacao_livro
    FROM grupos g
    JOIN documentos d ON d.codigo_empresa = g.codigo_empresa AND d.modelo = g.modelo AND d.data_emissao = g.data_emissao
    JOIN korva_fis.observacao_livro o ON o.id_nota_fiscal = d.id_nota_fiscal
   WHERE nullif(btrim(o.observacao), '') IS NOT NULL
   GROUP BY g.chave_grupo, substr(btrim(translate(o.observacao, E'\r\n', '  ')), 1, 247)
)
SELECT 'C895' AS reg,
       right(lpad(CAST(t.id_observacao_livro AS varchar), 6, '0'), 6) AS cod_obs,
       t.texto AS txt_compl,
       '#FIM#' AS delimitador_fim,
       t.chave_grupo
  FROM textos t
 ORDER BY t.chave_grupo COLLATE "C", t.id_observacao_livro
