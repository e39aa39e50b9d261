-- Register C113 of layout 017: the documents a note of C110 (korva_fis.efd_notas_c110_017) refers to:
-- the notes an output note returns (not of models 65 and 59); the output and input notes an input
-- note's supply documents name (korva_mat.nota_entrada_documentos), described after the end marker as
-- "REFERENCIADA SAIDA" and "REFERENCIADA ENTRADA"; the producer notes of a livestock entry (not model
-- 7) and, for outputs of origin 'M', the consumer note (model 65) it refers to. By note, then by date
-- and number.
SELECT r.reg, r.ind_oper, r.ind_emit, r.cod_part, r.cod_mod, r.ser, r.sub, r.num_doc, r.dt_doc, r.chv_doce,
       '#FIM#' AS delimitador_fim, r.id_nota_fiscal, r.descricao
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
               n.id_nota_fiscal, d.data_emissao AS data_ordem, d.documento AS numero_ordem, ' ' AS descricao
          FROM korva_fis.efd_notas_c110_017(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                            CAST(:escopo_empresas AS integer)) n
          JOIN korva_nfe.nota_fiscal_devolucao x ON x.id_nota_fiscal = n.id_nota_fiscal
          JOIN korva_nfe.nota_fiscal d ON d.id_nota_fiscal = x.id_nota_fiscal_devolvida
         WHERE n.tipo_nota = 'S' AND coalesce(n.modelo, ' ') NOT IN ('65', '59')
        UNION ALL
        SELECT 'C113', ref.ind_oper, CASE WHEN ref.emissao_propria = 1 THEN '0' ELSE '1' END,
               coalesce(CAST(ref.id_entidade AS varchar), ' '), coalesce(nullif(btrim(ref.modelo), ''), '55'),
               coalesce(substr(korva.retira_espacos(ref.serie), 1, 3), ' '), ' ', substr(ref.documento, 1, 9),
               to_char(ref.data_emissao, 'DDMMYYYY'),
               CASE WHEN coalesce(nullif(btrim(ref.modelo), ''), '55') = '55' THEN coalesce(ref.chave_nfe, ' ') ELSE ' ' END,
               n.id_nota_fiscal, ref.data_emissao, ref.documento, ref.descricao
          FROM korva_fis.efd_notas_c110_017(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                            CAST(:escopo_empresas AS integer)) n
          JOIN korva_mat.nota_entrada_documentos x ON x.sequencial_nota_entrada = n.id_nota_fiscal
          JOIN LATERAL ((SELECT DISTINCT ON (v.id_nota_fiscal) '1' AS ind_oper, v.emissao_propria, v.id_entidade, v.modelo,
                               v.serie, v.documento, v.data_emissao, v.chave_nfe, 'REFERENCIADA SAIDA' AS descricao
                          FROM korva_mat.nota_saida s
                          JOIN korva_fis.v_nota_saida_icms v ON v.id_nota_fiscal = s.id_nota_fiscal
                         WHERE s.id_nota_fiscal = x.nota_saida_relacionada
                         ORDER BY v.id_nota_fiscal, v.id_item_nota)
                        UNION ALL
                        (SELECT DISTINCT ON (v.id_nota_fiscal) '0', v.emissao_propria, v.id_entidade, v.modelo,
                               v.serie, v.documento, v.data_emissao, v.chave_nfe, 'REFERENCIADA ENTRADA'
                          FROM korva_fis.v_nota_entrada_icms v
                         WHERE v.id_nota_fiscal = x.nota_entrada_relacionada
                         ORDER BY v.id_nota_fiscal, v.id_item_nota)) ref ON true
         WHERE n.tipo_nota = 'E'
        UNION ALL
        SELECT 'C113', '0', '1', coalesce(CAST(p.id_entidade AS varchar), ' '), p.modelo,
               coalesce(substr(korva.retira_espacos(p.serie), 1, 3), ' '), ' ', substr(p.numero, 1, 9),
               to_char(p.data_emissao, 'DDMMYYYY'), coalesce(p.chave_nfe, ' '),
               n.id_nota_fiscal, p.data_emissao, p.numero, ' '
          FROM korva_fis.efd_notas_c110_017(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                            CAST(:escopo_empresas AS integer)) n
          JOIN korva_pec.nota_fiscal_produtor p ON p.id_nota_fiscal = n.id_nota_fiscal
         WHERE p.modelo NOT IN ('7', '07')
        UNION ALL
        SELECT 'C113', '1', '0', ' ', '65', ' ', ' ', substr(f.numero, 1, 9), to_char(f.data_emissao, 'DDMMYYYY'),
               coalesce(f.chave, ' '), n.id_nota_fiscal, f.data_emissao, f.numero, ' '
          FROM korva_fis.efd_notas_c110_017(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                            CAST(:escopo_empresas AS integer)) n
          JOIN korva_nfe.nota_fiscal_referencia f ON f.id_nota_fiscal = n.id_nota_fiscal AND f.modelo = '65'
         WHERE n.tipo_nota = 'S' AND n.origem = 'M') r
 ORDER BY r.id_nota_fiscal, r.data_ordem, r.numero_ordem
