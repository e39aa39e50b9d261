-- Opening of block E: the apuração is always declared (E100 and E110 always follow).
SELECT 'E001' AS reg, '0' AS ind_mov
  FROM dual
