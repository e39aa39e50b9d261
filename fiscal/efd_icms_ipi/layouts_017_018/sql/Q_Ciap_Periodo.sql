-- One row when the company group has fixed assets with a CIAP installment in the period that are not
-- written off before it (korva_fis.efd_bens_ciap): the condition of register G110's row, without its
-- totals.
SELECT 1 AS ciap
  FROM korva_fis.efd_bens_ciap(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                               CAST(:data_final AS date), CAST(:escopo_empresas AS integer))
 LIMIT 1
