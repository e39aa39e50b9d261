SELECT * FROM (/* inclui Q_Volta */) v
