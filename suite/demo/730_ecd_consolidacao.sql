-- The ECD's consolidation of the demo group: both companies are Brazilian, so each gets its K100 line.
UPDATE korva_fis.empresa
   SET id_pais = 1058
 WHERE codigo_empresa IN (1, 3)
   AND id_pais IS NULL;
