-- Block B: this system never has ISS data to declare (IND_DAD 1).
SELECT 'B001' AS reg, '1' AS ind_dad
  FROM dual
