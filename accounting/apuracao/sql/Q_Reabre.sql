UPDATE korva_fis.apuracao_contabil
   SET data_fechamento = NULL,
       usuario_fechamento = NULL
 WHERE id_apuracao_contabil = :id_apuracao_contabil
