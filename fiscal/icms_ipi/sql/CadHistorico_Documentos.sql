SELECT d.id_historico_icms_doc, d.id_apuracao_icms_item, d.id_entidade_emitente, d.numero_documento, d.tipo, d.serie,
       d.subserie, d.emissao, d.chave_acesso, d.modelo, e.nome AS razao_social, m.descricao AS modelo_descricao,
       m.codigo AS cod_modelo, CASE d.tipo WHEN 'E' THEN 'Entrada' WHEN 'S' THEN 'Saída' END AS desc_tipo
  FROM korva_fis.historico_icms_doc d
  LEFT JOIN korva_ven.entidade e ON e.id_entidade = d.id_entidade_emitente
  LEFT JOIN korva_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = d.modelo
 WHERE d.id_apuracao_icms_item = :id_apuracao_icms_item
 ORDER BY d.id_historico_icms_doc
