-- Register C113: the documents a note with observation refers to: the notes an output note returns
-- (not of models 65 and 59), the producer notes of a livestock entry (not model 7) and, for outputs of
-- origin 'M', the consumer note (model 65) it refers to. By note, then by date and number.
SELECT r.reg, r.ind_oper, r.ind_emit, r.cod_part, r.cod_mod, r.ser, r.sub, r.num_doc, r.dt_doc, r.chv_doce,
       '#FIM#' AS delimitador_fim, r.id_nota_fiscal
  FROM (SELECT 'C113' AS reg,
               CASE WHEN d.tipo_nota = 'S' THEN '1' ELSE '0' END AS ind_oper,
               CASE WHEN d.emissao_propria = 1 THEN '0' ELSE '1' END AS ind_emit,
               coalesce(CAST(d.id_entidade AS varchar), ' ') AS cod_part,
               d.modelo AS cod_mod,
               coalesce(substr(korva.retira_espacos(d.serie), 1, 3), ' ') AS ser,
               ' ' AS sub,
               substr(d.documento, 1, 9) AS num_doc,
               to_char(d.data_emissao, 'DDMMYYYY') AS dt_doc,
               coalesce(d.chave_nfe, ' ') AS chv_doce,
               n.id_nota_fiscal, d.data_emissao AS data_ordem, d.documento AS numero_ordem
          FROM korva_fis.temp_notas_c110 n
          JOIN korva_nfe.nota_fiscal_devolucao x ON x.id_nota_fiscal = n.id_nota_fiscal
          JOIN korva_nfe.nota_fiscal d ON d.id_nota_fiscal = x.id_nota_fiscal_devolvida
         WHERE n.tipo_nota = 'S' AND coalesce(n.modelo, ' ') NOT IN ('65', '59')
        UNION ALL
        SELECT 'C113', '0', '1', coalesce(CAST(p.id_entidade AS varchar), ' '), p.modelo,
               coalesce(substr(korva.retira_espacos(p.serie), 1, 3), ' '), ' ', substr(p.numero, 1, 9),
               to_char(p.data_emissao, 'DDMMYYYY'), coalesce(p.chave_nfe, ' '),
               n.id_nota_fiscal, p.data_emissao, p.numero
          FROM korva_fis.temp_notas_c110 n
          JOIN korva_pec.nota_fiscal_produtor p ON p.id_nota_fiscal = n.id_nota_fiscal
         WHERE p.modelo NOT IN ('7', '07')
        UNION ALL
        SELECT 'C113', '1', '0', ' ', '65', ' ', ' ', substr(f.numero, 1, 9), to_char(f.data_emissao, 'DDMMYYYY'),
               coalesce(f.chave, ' '), n.id_nota_fiscal, f.data_emissao, f.numero
          FROM korva_fis.temp_notas_c110 n
          JOIN korva_nfe.nota_fiscal_referencia f ON f.id_nota_fiscal = n.id_nota_fiscal AND f.modelo = '65'
         WHERE n.tipo_nota = 'S' AND n.origem = 'M') r
 ORDER BY r.id_nota_fiscal, r.data_ordem, r.numero_ordem
