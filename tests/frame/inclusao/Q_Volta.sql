SELECT * FROM (/* inclui Q_Ciclo */) c
