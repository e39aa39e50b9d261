SELECT q.id_ecf_cod_qualificacao, q.codigo, q.descricao, q.codigo_descricao
  FROM korva_fis.v_ecf_cod_qualificacao q
 ORDER BY q.codigo
