SELECT e.nome
  FROM korva_ven.entidade e
 WHERE e.id_entidade = :id_entidade
