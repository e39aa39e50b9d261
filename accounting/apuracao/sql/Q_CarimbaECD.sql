UPDATE korva_fis.apuracao_contabil
   SET ultima_data_geracao_ecd = :ultima_data_geracao_ecd,
       usuario_ecd = :usuario_ecd
 WHERE id_apuracao_contabil = :id_apuracao_contabil
