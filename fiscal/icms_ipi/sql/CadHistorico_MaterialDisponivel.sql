-- An active material not yet on the document.
SELECT COUNT(*) AS total
  FROM korva_mat.material m
 WHERE m.codigo_material = :codigo_material
   AND COALESCE(m.situacao, 'A') <> 'B'
   AND NOT EXISTS (SELECT 1 FROM korva_fis.historico_icms_doc_itens i
                    WHERE i.id_historico_icms_doc = :id_historico_icms_doc AND i.codigo_material = m.codigo_material)
