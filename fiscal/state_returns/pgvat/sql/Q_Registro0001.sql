-- Register 0001: block 0 always has data.
SELECT '0001' AS reg,
       CASE WHEN CAST(:tem_movimento AS integer) IS NULL THEN '0' ELSE '0' END AS ind_mov
