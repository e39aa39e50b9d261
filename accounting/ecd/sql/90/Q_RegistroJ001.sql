SELECT 'J001' AS reg, CAST(:IND_DAD AS integer) AS ind_dad FROM dual
