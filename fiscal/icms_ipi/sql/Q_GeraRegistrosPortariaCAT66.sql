SELECT nvl(e.gera_registro_c197_pcat66, 0) AS gera_c197, nvl(e.gera_registro_d197_pcat66, 0) AS gera_d197
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :codigo_empresa
