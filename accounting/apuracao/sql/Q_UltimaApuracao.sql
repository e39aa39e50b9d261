SELECT a.*
  FROM korva_fis.apuracao_contabil a
 WHERE a.codigo_empresa = :codigo_empresa
 ORDER BY a.data_final DESC, a.id_apuracao_contabil DESC
 LIMIT 1
