INSERT INTO korva_fis.historico_icms_doc
       (id_historico_icms_doc, id_apuracao_icms_item, id_entidade_emitente, numero_documento, tipo, serie, subserie,
        emissao, chave_acesso, modelo)
VALUES (:id_historico_icms_doc, :id_apuracao_icms_item, :id_entidade_emitente, :numero_documento, :tipo, :serie,
        :subserie, :emissao, :chave_acesso, :modelo)
