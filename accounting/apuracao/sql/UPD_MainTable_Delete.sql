DELETE FROM korva_fis.apuracao_contabil WHERE id_apuracao_contabil = :OLD_id_apuracao_contabil
