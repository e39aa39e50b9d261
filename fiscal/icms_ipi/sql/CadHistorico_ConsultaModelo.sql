SELECT id_modelo_documento_efd AS "Id.", codigo AS "Código", descricao AS "Descrição"
  FROM korva_fis.modelo_documento_efd
