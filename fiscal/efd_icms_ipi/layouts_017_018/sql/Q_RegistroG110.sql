-- The CIAP query of the period (block G's G110): one row when the company group has fixed assets with
-- a CIAP installment in the period that are not written off before it (korva_fis.efd_bens_ciap).
-- Block 0 opens it to decide whether registers 0300, 0305, 0500 and 0600 are written; the values of
-- the G110 line come with block G.
SELECT 'G110' AS reg,
       to_char(CAST(:data_inicial AS date), 'DDMMYYYY') AS dt_ini,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS dt_fin
  FROM dual
 WHERE EXISTS (SELECT 1
                 FROM korva_fis.efd_bens_ciap(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                              CAST(:data_final AS date)))
