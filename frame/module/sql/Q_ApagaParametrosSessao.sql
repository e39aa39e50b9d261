DELETE FROM korva.korva_session
 WHERE name LIKE '*BDE*%'
