-- Register C195: the book observations of a note with a text (not of consumer notes, model 65, among
-- the outputs; not of situations '02' to '05'): those without a CAT 66 adjustment (korva_nfe.nota_fiscal_ajuste
-- of type 'PC') and those of the note's CAT 66 adjustments. COD_OBS the last six digits of the
-- observation's id, as in register 0460; TXT_COMPL its first 247 characters. Ordered per note by the
-- sort key: "MS70000001" for a rate difference, "MS70000002" for the FUNDERSUL contribution, else
-- "OUTROS". The columns after the end marker are read by the run: ID_OBSERVACAO_FISCAL_AJUSTE is the
-- observation's id for a CAT 66 one, else 0 (always 0 with separa_cat66 0); CHAVE_C195 (note, sort key,
-- observation) binds its C197 lines.
SELECT o.reg, o.cod_obs, o.txt_compl, '#FIM#' AS delimitador_fim,
       o.id_nota_fiscal, o.id_observacao_livro, o.ordem, o.id_observacao_fiscal_ajuste,
       CAST(lpad(CAST(o.id_nota_fiscal AS varchar), 10, '0') || o.ordem || lpad(CAST(o.id_observacao_livro AS varchar), 10, '0')
            AS varchar) COLLATE "C" AS chave_c195
  FROM (SELECT 'C195' AS reg,
               right(lpad(CAST(l.id_observacao_livro AS varchar), 6, '0'), 6) AS cod_obs,
               substr(translate(l.observacao, E'\r\n', '  '), 1, 247) AS txt_compl,
               n.id_nota_fiscal, l.id_observacao_livro,
               CASE WHEN l.observacao = 'Recolhimento da contribuição destinada ao FUNDERSUL' THEN 'MS70000002'
                    WHEN l.observacao LIKE '%Dif. Aliquota no vr de%' THEN 'MS70000001'
                    ELSE 'OUTROS' END AS ordem,
               CASE WHEN CAST(:separa_cat66 AS integer) = 1
                     AND EXISTS (SELECT 1 FROM korva_nfe.nota_fiscal_ajuste a
                                  WHERE a.id_nota_fiscal = n.id_nota_fiscal AND a.tipo_ajuste = 'PC'
                                    AND a.id_observacao_livro = l.id_observacao_livro)
                    THEN l.id_observacao_livro ELSE 0 END AS id_observacao_fiscal_ajuste
          FROM korva_fis.temp_notas_c100 n
          JOIN korva_fis.observacao_livro l ON l.id_nota_fiscal = n.id_nota_fiscal
         WHERE n.cod_sit NOT IN ('02', '03', '04', '05')
           AND NOT (n.tipo_nota = 'S' AND coalesce(n.modelo, ' ') = '65')
           AND nullif(btrim(l.observacao), '') IS NOT NULL) o
 ORDER BY o.id_nota_fiscal, chave_c195
