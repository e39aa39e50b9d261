INSERT INTO korva_fis.historico_icms_doc_itens (id_doc_item, id_historico_icms_doc, codigo_material)
VALUES (:id_doc_item, :id_historico_icms_doc, :codigo_material)
