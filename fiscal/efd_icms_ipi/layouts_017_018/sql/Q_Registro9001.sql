-- Opening of block 9: IND_MOV "0" when tem_movimento is 1 (the run always binds 1).
SELECT '9001' AS reg,
       CASE WHEN CAST(:tem_movimento AS integer) = 1 THEN '0' ELSE '1' END AS ind_mov
  FROM dual
