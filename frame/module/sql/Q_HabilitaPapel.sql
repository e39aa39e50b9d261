SELECT korva.habilita_papel('KORVA_USER', :senha) AS habilitado
  FROM dual
