-- The notes of register C100 (korva_fis.efd_notas_c100) in the session's list korva_fis.temp_notas_c100,
-- which the children of C100 read instead of listing the notes each.
INSERT INTO korva_fis.temp_notas_c100
       (sessao, id_nota_fiscal, tipo_nota, modelo, cod_sit, data_emissao, emissao_propria, id_entidade, uf, uf_empresa,
        origem, observacoes, situacao_nfe)
SELECT (SELECT korva.sessao_banco()), n.id_nota_fiscal, n.tipo_nota, n.modelo, n.cod_sit, n.data_emissao, n.emissao_propria,
       n.id_entidade, n.uf, n.uf_empresa, n.origem, n.observacoes, n.situacao_nfe
  FROM korva_fis.efd_notas_c100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                CAST(:escopo_empresas AS integer)) n
