-- A lookup text: its parameters are written into it as literals before it is opened.
SELECT m.codigo_material AS "Código", m.nome AS "Nome"
  FROM korva_mat.material m
 WHERE COALESCE(m.situacao, 'A') <> 'B'
   AND NOT EXISTS (SELECT 1 FROM korva_fis.historico_icms_doc_itens i
                    WHERE i.id_historico_icms_doc = :id_historico_icms_doc AND i.codigo_material = m.codigo_material)
