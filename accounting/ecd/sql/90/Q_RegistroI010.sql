-- The company's form of bookkeeping and the layout's version.
SELECT 'I010' AS reg, e.forma_escrituracao_sped AS ind_desc, CAST(:COD_VER_LC AS varchar) AS cod_ver_lc
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)
