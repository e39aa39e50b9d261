SELECT CAST(' ' AS CHAR(2)) AS conector,
       CAST(' ' AS CHAR(30)) AS campo,
       CAST(' ' AS CHAR(15)) AS operador,
       CAST(' ' AS CHAR(40)) AS valor1,
       CAST(' ' AS CHAR(40)) AS valor2
  FROM dual
 WHERE 1 = 0
