SELECT 'L001' AS reg, CAST(:IND_DAD AS integer) AS ind_dad, '#FIM#' AS delimitador_fim
