DELETE FROM korva_fis.apuracao_ipi_item WHERE id_apuracao_ipi_item = :OLD_id_apuracao_ipi_item
