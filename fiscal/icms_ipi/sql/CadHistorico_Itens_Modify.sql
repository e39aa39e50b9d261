UPDATE korva_fis.historico_icms_doc_itens
   SET codigo_material = :codigo_material, valor_ajuste = :valor_ajuste
 WHERE id_doc_item = :OLD_id_doc_item
