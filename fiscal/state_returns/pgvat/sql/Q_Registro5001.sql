-- Register 5001: "0" when the block has input or output notes, "1" otherwise.
SELECT '5001' AS reg,
       CASE WHEN CAST(:tem_movimento AS integer) = 1 THEN '0' ELSE '1' END AS ind_mov
