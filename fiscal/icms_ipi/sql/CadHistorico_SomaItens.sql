-- The adjustment values of a document's other items.
SELECT COALESCE(SUM(valor_ajuste), 0) AS total
  FROM korva_fis.historico_icms_doc_itens
 WHERE id_historico_icms_doc = :id_historico_icms_doc AND id_doc_item <> :id_doc_item
