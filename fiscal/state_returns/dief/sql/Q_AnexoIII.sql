-- The period's Anexo III lines with their revenue codes, in key order.
SELECT x.id_dief_anexo_iii, x.id_apuracao_icms, x.id_dief_outras_obrigacoes, x.valor, x.ressarcimento, x.valor_total,
       ap.data_inicial, to_char(ap.data_inicial, 'MM/YYYY') AS referencia, o.codigo, o.descricao
  FROM korva_fis.dief_anexo_iii x
  JOIN korva_fis.apuracao_icms ap ON ap.id_apuracao_icms = x.id_apuracao_icms
  LEFT JOIN korva_fis.dief_outras_obrigacoes o ON o.id_dief_outras_obrigacoes = x.id_dief_outras_obrigacoes
 WHERE x.id_apuracao_icms = :id_apuracao_icms
 ORDER BY x.id_dief_anexo_iii
