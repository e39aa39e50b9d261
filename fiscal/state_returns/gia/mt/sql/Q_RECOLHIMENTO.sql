-- MT block RECOLHIMENTO: the period's month; every amount is zero.
SELECT to_char(CAST(:data_inicial AS date), 'MM') AS mesreferencia
