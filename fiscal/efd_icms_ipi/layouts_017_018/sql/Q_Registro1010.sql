-- Register 1010, the questionnaire of block 1: the four indicators the run computes from the other
-- registers of the block ("S" when that register has a line), every other one "N".
SELECT '1010' AS reg,
       CAST(:ind_exp AS varchar) AS ind_exp,
       'N' AS ind_ccrf,
       'N' AS ind_comb,
       'N' AS ind_usina,
       CAST(:ind_va AS varchar) AS ind_va,
       'N' AS ind_ee,
       CAST(:ind_cart AS varchar) AS ind_cart,
       CAST(:ind_form AS varchar) AS ind_form,
       'N' AS ind_giaf1,
       'N' AS ind_giaf2,
       'N' AS ind_giaf3,
       'N' AS ind_giaf4,
       'N' AS ind_rest_ressarc
  FROM dual
