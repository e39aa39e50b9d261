-- The data bases of the saved inventory of a company (its code as text) and period.
SELECT DISTINCT to_char(i.data_base, 'DD/MM/YYYY') AS data_base, i.data_base AS ordem
  FROM korva_fis.inventario_efd i
 WHERE i.empresa = CAST(:empresa AS varchar)
   AND i.data_inicial = CAST(:data_inicial AS date)
   AND i.data_final = CAST(:data_final AS date)
 ORDER BY i.data_base
