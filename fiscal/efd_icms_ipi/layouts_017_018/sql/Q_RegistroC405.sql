-- Register C405, read in step with C400 by id_pdv: the Z reductions of the printer made by the company
-- group in the period, by day and COO (chave_reducao, korva_fis.efd_reducoes_c405). CRO the first 3
-- characters of the restart counter, CRZ the first 6 of the reduction counter, NUM_COO_FIN the first 6
-- of the reduction's COO; GT_FIN and VL_BRT truncated. id_pdv and chave_reducao are read, never written.
SELECT 'C405' AS reg,
       to_char(z.data, 'DDMMYYYY') AS dt_doc,
       coalesce(substr(CAST(z.cro AS varchar), 1, 3), ' ') AS cro,
       coalesce(substr(CAST(z.crz AS varchar), 1, 6), ' ') AS crz,
       coalesce(substr(CAST(z.coo_final AS varchar), 1, 6), ' ') AS num_coo_fin,
       korva.efd_valor(coalesce(z.grande_total, 0)) AS gt_fin,
       korva.efd_valor(coalesce(z.venda_bruta, 0)) AS vl_brt,
       r.id_pdv,
       r.chave_reducao
  FROM korva_fis.efd_reducoes_c405(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                   CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) r
  JOIN korva_fis.reducao_z z ON z.id_reducao_z = r.id_reducao_z
 ORDER BY r.id_pdv, r.chave_reducao COLLATE "C"
