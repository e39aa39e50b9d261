-- Opening of block 0: always with data.
SELECT '0001' AS reg, '0' AS ind_mov
  FROM dual
