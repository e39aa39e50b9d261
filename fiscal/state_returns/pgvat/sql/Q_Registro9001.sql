-- Register 9001: block 9 always has data.
SELECT '9001' AS reg,
       CASE WHEN CAST(:tem_movimento AS integer) IS NULL THEN '0' ELSE '0' END AS ind_mov
