SELECT 'V001' AS reg, '1' AS ind_dad, '#FIM#' AS delimitador_fim
