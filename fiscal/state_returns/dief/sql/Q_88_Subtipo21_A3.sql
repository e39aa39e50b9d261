-- DIEF record 88-21: the period's Anexo III lines, in key order.
SELECT '88' AS tipo_registro, '21' AS subtipo_registro, to_char(ap.data_inicial, 'MMYYYY') AS referencia,
       o.codigo, x.valor, coalesce(x.ressarcimento, 0) AS ressarcimento, x.valor_total
  FROM korva_fis.dief_anexo_iii x
  JOIN korva_fis.apuracao_icms ap ON ap.id_apuracao_icms = x.id_apuracao_icms
  JOIN korva_fis.dief_outras_obrigacoes o ON o.id_dief_outras_obrigacoes = x.id_dief_outras_obrigacoes
 WHERE x.id_apuracao_icms = :id_apuracao_icms
 ORDER BY x.id_dief_anexo_iii
