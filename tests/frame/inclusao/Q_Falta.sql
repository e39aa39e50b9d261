SELECT * FROM (/* inclui Q_Nenhum */) n
