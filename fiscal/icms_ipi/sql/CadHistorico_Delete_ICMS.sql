DELETE FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms_item = :OLD_id_apuracao_icms_item
