SELECT i.*,
       substr(i.descricao_erro, 1, 250) AS descricao
  FROM korva_fis.inconsistencia_contabilizacao i
 ORDER BY i.data, i.especie
