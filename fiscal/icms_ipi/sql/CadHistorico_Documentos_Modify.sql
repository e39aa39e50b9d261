UPDATE korva_fis.historico_icms_doc
   SET id_entidade_emitente = :id_entidade_emitente, numero_documento = :numero_documento, tipo = :tipo,
       serie = :serie, subserie = :subserie, emissao = :emissao, chave_acesso = :chave_acesso, modelo = :modelo
 WHERE id_historico_icms_doc = :OLD_id_historico_icms_doc
