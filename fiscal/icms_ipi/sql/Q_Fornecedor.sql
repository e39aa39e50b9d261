SELECT count(*) AS total
  FROM korva_mat.fornecedor f
 WHERE f.id_entidade = :id_entidade
   AND f.situacao = 'A'
