SELECT a.usuario_fechamento, a.data_fechamento, a.apuracao_incompleta
  FROM korva_fis.apuracao_icms a
 WHERE a.id_apuracao_icms = :id_apuracao_icms
