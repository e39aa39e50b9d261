DELETE FROM korva_fis.historico_icms_doc_itens WHERE id_doc_item = :OLD_id_doc_item
