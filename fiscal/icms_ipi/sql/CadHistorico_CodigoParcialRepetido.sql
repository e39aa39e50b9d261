-- Another entry of a partial apuração with the same history code.
SELECT COUNT(*) AS total
  FROM korva_fis.apuracao_icms_item i
 WHERE i.id_apuracao_icms = :id_apuracao
   AND i.id_historico_icms = :id_historico
   AND i.id_apuracao_icms_item <> :id_apuracao_icms_item
   AND EXISTS (SELECT 1 FROM korva_fis.relacionamento_apuracao_icms r
                WHERE r.id_apuracao_icms_parcial = i.id_apuracao_icms)
