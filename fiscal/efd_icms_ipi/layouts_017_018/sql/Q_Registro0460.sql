-- Register 0460: the book observations of the company group's input notes whose later of entry and
-- issue date lies in the period and output notes issued in it (not model 65), of C100, D100 and C800,
-- not of situations '02' to '05', with a text; one line per code. COD_OBS the last six digits of the
-- observation's id, TXT its first 247 characters with line breaks as blanks.
-- Each observation's note is looked for among the period's lines (EXISTS, the company group computed
-- once as an array) instead of listing and de-duplicating every note of the period first.
WITH observacoes AS (
  SELECT right(lpad(CAST(o.id_observacao_livro AS varchar), 6, '0'), 6) AS cod_obs,
         substr(translate(o.observacao, E'\r\n', '  '), 1, 247) AS txt,
         row_number() OVER (PARTITION BY right(lpad(CAST(o.id_observacao_livro AS varchar), 6, '0'), 6)
                            ORDER BY o.id_observacao_livro) AS n
    FROM korva_fis.observacao_livro o
   WHERE nullif(btrim(o.observacao), '') IS NOT NULL
     AND (EXISTS (SELECT 1
                    FROM korva_fis.v_nota_entrada_icms v
                   WHERE v.id_nota_fiscal = o.id_nota_fiscal
                     AND v.codigo_empresa = ANY (ARRAY(SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                                               CAST(:escopo_empresas AS integer))))
                     AND v.registro_efd IN ('C100', 'D100', 'C800')
                     AND greatest(v.data_saida_entrada, coalesce(v.data_emissao, v.data_saida_entrada))
                         BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
                     AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05'))
          OR EXISTS (SELECT 1
                       FROM korva_fis.v_nota_saida_icms v
                      WHERE v.id_nota_fiscal = o.id_nota_fiscal
                        AND v.codigo_empresa = ANY (ARRAY(SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                                                  CAST(:escopo_empresas AS integer))))
                        AND v.registro_efd IN ('C100', 'D100', 'C800')
                        AND coalesce(v.modelo, ' ') <> '65'
                        AND v.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
                        AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')))
)
SELECT '0460' AS reg, o.cod_obs, o.txt
  FROM observacoes o
 WHERE o.n = 1
 ORDER BY 2
