DELETE FROM korva_fis.apuracao_ipi_item
 WHERE id_apuracao_ipi = :p_id_Apuracao_Icms;
DELETE FROM korva_fis.apuracao_ipi
 WHERE id_apuracao_ipi = :p_id_Apuracao_Icms;
DELETE FROM korva_fis.apuracao_icms_st_item
 WHERE id_apuracao_icms_st IN (SELECT s.id_apuracao_icms_st
                                 FROM korva_fis.apuracao_icms_st s
                                WHERE s.id_apuracao_icms = :p_id_Apuracao_Icms);
DELETE FROM korva_fis.apuracao_icms_st
 WHERE id_apuracao_icms = :p_id_Apuracao_Icms;
