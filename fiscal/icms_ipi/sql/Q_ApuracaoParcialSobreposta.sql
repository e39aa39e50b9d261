SELECT count(*) AS total
  FROM korva_fis.apuracao_icms a
 WHERE a.tipo = 'P'
   AND a.codigo_empresa = :CODIGO_EMPRESA
   AND a.id_apuracao_icms <> :id_apuracao_icms
   AND a.id_apuracao_icms IN (SELECT r.id_apuracao_icms_parcial FROM korva_fis.relacionamento_apuracao_icms r)
   AND (CAST(:DATA_INICIAL AS date) BETWEEN a.data_inicial AND a.data_final
        OR CAST(:DATA_FINAL AS date) BETWEEN a.data_inicial AND a.data_final
        OR a.data_inicial BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
        OR a.data_final BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date))
