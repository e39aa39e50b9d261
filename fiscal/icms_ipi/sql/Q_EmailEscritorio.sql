-- The e-mail of the accounting office entity; blanks only count as none.
SELECT nullif(trim(e.email), '') AS e_mail
  FROM korva_ven.entidade e
 WHERE e.id_entidade = :id_entidade
