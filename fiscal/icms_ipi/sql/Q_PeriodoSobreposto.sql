SELECT count(*) AS total
  FROM korva_fis.apuracao_icms a
 WHERE a.codigo_empresa = :codigo_empresa
   AND a.tipo = 'P'
   AND a.id_apuracao_icms <> :id_apuracao_icms
   AND (CAST(:primeiro AS date) BETWEEN a.data_inicial AND a.data_final
        OR CAST(:ultimo AS date) BETWEEN a.data_inicial AND a.data_final
        OR a.data_inicial BETWEEN CAST(:primeiro AS date) AND CAST(:ultimo AS date)
        OR a.data_final BETWEEN CAST(:primeiro AS date) AND CAST(:ultimo AS date))
