-- The active analytic accounts of the company and of its listed, active, non-affiliated branches'
-- companies (scratch key 3), for the forms "A", "R" and "Z": the banks', clients' or suppliers' book
-- only the accounts of that origin; each classification and origin once, in 28 characters.
SELECT 'I015' AS reg, rpad(t.classificacao, 28) AS cod_cta_res
  FROM (SELECT DISTINCT c.classificacao, c.origem_analitica
          FROM korva_fis.conta_contabil c
         WHERE (c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
                OR c.codigo_empresa IN (SELECT f.codigo_empresa_filial
                                          FROM korva_fis.filial f
                                         WHERE f.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
                                           AND f.id_filial IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 3)
                                           AND f.ativo = 1 AND f.coligada = 0))
           AND c.ativa = 1
           AND (CAST(:NATUREZA_LIVRO3 AS varchar) <> 'S' OR c.origem_analitica = 'B')
           AND (CAST(:NATUREZA_LIVRO4 AS varchar) <> 'S' OR c.origem_analitica = 'C')
           AND (CAST(:NATUREZA_LIVRO5 AS varchar) <> 'S' OR c.origem_analitica = 'F')
           AND pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0
           AND CAST(:IND_ESC AS varchar) IN ('A', 'R', 'Z')) t
 ORDER BY t.classificacao COLLATE "C", t.origem_analitica
