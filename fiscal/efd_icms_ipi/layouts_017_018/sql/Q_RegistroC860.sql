-- Register C860: the CF-e SAT of companies of profiles B and C, one line per company, model, SAT
-- equipment and day (korva_fis.efd_grupos_c860), in the order of chave_grupo. DOC_INI and DOC_FIM the
-- lowest and highest document numbers (first 9 characters). chave_grupo, data_emissao and
-- codigo_empresa are read, never written.
SELECT 'C860' AS reg,
       g.modelo AS cod_mod,
       coalesce(nullif(g.nr_sat, ''), ' ') AS nr_sat,
       to_char(g.data_emissao, 'DDMMYYYY') AS dt_doc,
       substr(g.doc_ini, 1, 9) AS doc_ini,
       substr(g.doc_fim, 1, 9) AS doc_fim,
       g.chave_grupo,
       g.data_emissao,
       g.codigo_empresa
  FROM korva_fis.efd_grupos_c860(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                 CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) g
 ORDER BY g.chave_grupo COLLATE "C"
