-- Deletes the saved inventory of a company (its code as text) and period, whatever its data base
-- (data_base Null), or only the rows of data_base.
DELETE FROM korva_fis.inventario_efd
 WHERE empresa = CAST(:empresa AS varchar)
   AND data_inicial = CAST(:data_inicial AS date)
   AND data_final = CAST(:data_final AS date)
   AND (CAST(:data_base AS date) IS NULL OR data_base = CAST(:data_base AS date))
