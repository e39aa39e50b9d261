DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = :OLD_id_apuracao_icms
