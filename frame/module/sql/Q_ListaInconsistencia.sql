SELECT codigo_empresa, data, especie, documento, descricao_erro
  FROM korva_fis.inconsistencia_contabilizacao
 ORDER BY id_inconsistencia
