SELECT count(*) AS total
  FROM korva_fis.apuracao_contabil a
 WHERE a.codigo_empresa = :codigo_empresa
   AND a.id_apuracao_contabil <> :id_apuracao_contabil
   AND a.data_inicial <= :data_final
   AND a.data_final >= :data_inicial
