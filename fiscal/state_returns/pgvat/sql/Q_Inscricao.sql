-- Inconsistencies of the run, ordered by section title: entities whose state registration stayed
-- refused (scratch key 7), materials without NCM (key 8) and output notes of key 12. This writer fills
-- only key 7.
SELECT 1 AS ordem,
       'Inconsistências Inscrição Estadual' AS secao,
       'Código' AS titulo_codigo, 'Nome' AS titulo_nome, 'Inscrição' AS titulo_detalhe, 'UF' AS titulo_uf,
       CAST(e.codigo_entidade AS varchar) AS codigo, e.nome AS nome, e.rg_inscricao AS detalhe, e.uf AS uf,
       count(*) AS quantidade
  FROM korva.clausula_in c
  JOIN korva_ven.entidade e ON e.id_entidade = c.numero
 WHERE c.chave = 7
 GROUP BY e.codigo_entidade, e.nome, e.rg_inscricao, e.uf
UNION ALL
SELECT 2, 'Inconsistências NCM', 'Código', 'Nome', ' ', ' ',
       CAST(m.codigo_material AS varchar), m.nome, ' ', ' ', count(*)
  FROM korva.clausula_in c
  JOIN korva_mat.material m ON m.codigo_material = c.numero
 WHERE c.chave = 8
 GROUP BY m.codigo_material, m.nome
UNION ALL
SELECT 3,
       'Notas de Saída do Tipo ECF com Série não Parametrizada no Cadastro de Equipamento ECF',
       'Número Nota Saída', 'Serie Nota ', ' ', ' ',
       n.documento, n.serie, ' ', ' ',
       count(*)
  FROM korva.clausula_in c
  JOIN (SELECT DISTINCT id_nota_fiscal, documento, serie FROM korva_fis.v_nota_saida_icms) n
    ON n.id_nota_fiscal = c.numero
 WHERE c.chave = 12
 GROUP BY n.id_nota_fiscal, n.documento, n.serie
 ORDER BY 3, 2, 7
