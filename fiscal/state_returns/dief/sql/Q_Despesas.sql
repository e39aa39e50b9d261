-- The previous year's expenses by DIEF category (page "Ano Anterior" and record 88-13): the
-- year-end balances of the group's accounts of group 04 (classification 'D' or 'C') mapped to the
-- category, over the branches listed under key 55; v_total the sum of all categories.
WITH contas AS (
  SELECT DISTINCT p.codigo_despesa_dief AS id, c.codigo_conta_contabil
    FROM korva_fis.parametros_despesas_dief p
    JOIN korva_fis.despesas_contas_dief d ON d.id_parametros_despesas_dief = p.id_parametros_despesas_dief
    JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = d.codigo_conta_contabil
   WHERE c.grupo_contas = 4 AND c.tipo_classificacao IN ('D', 'C')
     AND c.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
),
valores AS (
  SELECT v.id, v.despesa,
         coalesce(sum(korva_fis.dief_saldo_ano(c.codigo_conta_contabil, :inicio_ano_anterior, :fim_ano_anterior, 1)), 0)
           AS v_value
    FROM korva_fis.v_despesas_dief v
    LEFT JOIN contas c ON c.id = v.id
   GROUP BY v.id, v.despesa
)
SELECT id, despesa, v_value, sum(v_value) OVER () AS v_total
  FROM valores
 ORDER BY id
