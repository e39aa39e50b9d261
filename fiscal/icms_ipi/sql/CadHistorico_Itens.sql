SELECT i.id_doc_item, i.id_historico_icms_doc, i.codigo_material, i.valor_ajuste, m.nome AS nome_material
  FROM korva_fis.historico_icms_doc_itens i
  LEFT JOIN korva_mat.material m ON m.codigo_material = i.codigo_material
 WHERE i.id_historico_icms_doc = :id_historico_icms_doc
 ORDER BY i.id_doc_item
