SELECT a.data_fechamento, a.usuario_fechamento
  FROM korva_fis.apuracao_contabil a
 WHERE a.id_apuracao_contabil = :id_apuracao_contabil
