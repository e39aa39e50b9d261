SELECT *
  FROM korva.korva_session
 WHERE name LIKE '*BDE*%'
 ORDER BY n_value
