DELETE FROM korva_fis.ressarcimento WHERE id_ressarcimento = :OLD_id_ressarcimento
