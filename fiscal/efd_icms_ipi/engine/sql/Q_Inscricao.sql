-- Inconsistencies found by the run, one row per offending record, ordered by section title:
--   entities whose state registration was refused (scratch key 7);
--   output notes of register C400 whose series has no fiscal-printer equipment (key 12);
--   input notes with a rate difference whose category has no adjustment code (key 16).
-- QUANTIDADE counts the key rows of each record.
SELECT 1 AS ordem,
       'Inconsistências Inscrição Estadual' AS secao,
       'Código' AS titulo_codigo, 'Nome' AS titulo_nome, 'Inscrição' AS titulo_detalhe, 'UF' AS titulo_uf,
       CAST(e.id_entidade AS varchar) AS codigo, e.nome AS nome, e.rg_inscricao AS detalhe, e.uf AS uf,
       count(*) AS quantidade
  FROM korva.clausula_in c
  JOIN korva_ven.entidade e ON e.id_entidade = c.numero
 WHERE c.chave = 7
 GROUP BY e.id_entidade, e.nome, e.rg_inscricao, e.uf
UNION ALL
SELECT 2,
       'Notas de Saída do Tipo ECF com Série não Parametrizada no Cadastro de Equipamento ECF',
       'Número Nota Saída', 'Serie Nota ', ' ', ' ',
       n.documento, n.serie, ' ', ' ',
       count(*)
  FROM korva.clausula_in c
  JOIN (SELECT DISTINCT id_nota_fiscal, documento, serie FROM korva_fis.v_nota_saida_icms) n
    ON n.id_nota_fiscal = c.numero
 WHERE c.chave = 12
 GROUP BY n.id_nota_fiscal, n.documento, n.serie
UNION ALL
SELECT 3,
       'Notas de Entrada com Diferencial de Alíquota aonde na Categoria não está Parametrizado o Código de Ajuste',
       'Nota Entrada', 'Serie Nota', 'Categoria Entrada', ' ',
       n.documento, n.serie, n.categoria, ' ',
       count(*)
  FROM korva.clausula_in c
  JOIN (SELECT DISTINCT id_nota_fiscal, documento, serie, categoria FROM korva_fis.v_nota_entrada_icms) n
    ON n.id_nota_fiscal = c.numero
 WHERE c.chave = 16
 GROUP BY n.id_nota_fiscal, n.documento, n.serie, n.categoria
 ORDER BY 2, 7
