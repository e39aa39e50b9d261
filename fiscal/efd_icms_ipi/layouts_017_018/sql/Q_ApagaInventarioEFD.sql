-- Deletes the saved inventory of a company (its code as text) and period, whatever its data base.
DELETE FROM korva_fis.inventario_efd
 WHERE empresa = CAST(:empresa AS varchar)
   AND data_inicial = CAST(:data_inicial AS date)
   AND data_final = CAST(:data_final AS date)
