SELECT 'I500' AS reg, 6 AS tam_fonte
