SELECT 1
  FROM korva_fis.filial f
 WHERE f.codigo_empresa_filial = CAST(:codigo_empresa AS integer)
   AND f.coligada = 1
