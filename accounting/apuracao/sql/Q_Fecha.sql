UPDATE korva_fis.apuracao_contabil
   SET data_fechamento = :data_fechamento,
       usuario_fechamento = :usuario_fechamento
 WHERE id_apuracao_contabil = :id_apuracao_contabil
   AND data_fechamento IS NULL
