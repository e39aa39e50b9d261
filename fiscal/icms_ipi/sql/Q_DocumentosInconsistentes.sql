SELECT i.tipo, i.origem, i.codigo_empresa, i.bloco_efd, i.pdv, i.modelo, i.especie, i.serie, i.documento,
       i.forma_emissao, i.data_emissao, i.data_saida_entrada, i.situacao, i.descricao_inconsistencia, i.apuracao
  FROM pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal(:P_CODIGO_EMPRESA, :P_DATA_INICIAL, :P_DATA_FINAL) i
 WHERE i.apuracao = 'ICMS/IPI'
