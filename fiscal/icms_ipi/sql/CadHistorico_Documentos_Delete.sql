DELETE FROM korva_fis.historico_icms_doc WHERE id_historico_icms_doc = :OLD_id_historico_icms_doc
