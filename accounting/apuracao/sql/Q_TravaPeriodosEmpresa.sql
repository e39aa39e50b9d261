SELECT a.id_apuracao_contabil
  FROM korva_fis.apuracao_contabil a
 WHERE a.codigo_empresa = :codigo_empresa
   FOR UPDATE
