SELECT f.codigo_fornecedor AS "Código", e.nome AS "Razão Social", e.uf AS "UF", f.id_entidade AS "Cód. Entidade"
  FROM korva_mat.fornecedor f
  JOIN korva_ven.entidade e ON e.id_entidade = f.id_entidade
 WHERE f.situacao = 'A'
