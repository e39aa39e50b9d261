-- The previous year's stock by DIEF category (page "Ano Anterior", records 88-14 and 88-15): the
-- opening and year-end balances of the group's accounts of group 01 (classification 'A') mapped to
-- the category, over the branches listed under key 55; the totals leave category 3 out.
WITH contas AS (
  SELECT DISTINCT p.codigo_estoque_dief AS id, c.codigo_conta_contabil
    FROM korva_fis.parametros_estoque_dief p
    JOIN korva_fis.estoque_contas_dief e ON e.id_parametros_estoque_dief = p.id_parametros_estoque_dief
    JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = e.codigo_conta_contabil
   WHERE c.grupo_contas = 1 AND c.tipo_classificacao = 'A'
     AND c.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
),
valores AS (
  SELECT v.id, v.estoque,
         coalesce(sum(korva_fis.dief_saldo_ano(c.codigo_conta_contabil, :inicio_ano_anterior, :fim_ano_anterior, 0)), 0)
           AS inicial,
         coalesce(sum(korva_fis.dief_saldo_ano(c.codigo_conta_contabil, :inicio_ano_anterior, :fim_ano_anterior, 1)), 0)
           AS final
    FROM korva_fis.v_estoque_dief v
    LEFT JOIN contas c ON c.id = v.id
   GROUP BY v.id, v.estoque
)
SELECT id, estoque, inicial, final,
       coalesce(sum(inicial) FILTER (WHERE id <> 3) OVER (), 0) AS total_inicial,
       coalesce(sum(final) FILTER (WHERE id <> 3) OVER (), 0) AS total_final
  FROM valores
 ORDER BY id
