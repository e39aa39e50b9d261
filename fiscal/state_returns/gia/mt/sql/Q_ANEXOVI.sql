-- MT ANEXOVI: the credit adjustment entries above zero of the company's ledger rows of the period's
-- days (codes of type C, not reversals; leiaute_0210 1: with EFD_GIA 1 and DIEF 0), per month and
-- subitem code (its text without commas or points as a number in five digits; "00000" when absent).
SELECT to_char(a.data_inicial, 'MM') AS mesreferencia,
       lpad(coalesce(CAST(CAST(nullif(translate(CAST(trim_scale(h.codigo_subitem) AS text), ',.', ''), '') AS numeric) AS text), '0'), 5, '0')
         AS codgespecfoutroscreditos,
       sum(it.valor) AS valrespecfoutroscreditos
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.apuracao_icms_item it ON it.id_apuracao_icms = a.id_apuracao_icms
  JOIN korva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
 WHERE a.codigo_empresa = :codigo_empresa
   AND a.data_inicial = CAST(:data_inicial AS date) AND a.data_final = CAST(:data_final AS date)
   AND it.valor > 0 AND h.tipo = 'C' AND coalesce(h.estorno, 0) = 0
   AND (:leiaute_0210 = 0 OR (coalesce(h.efd_gia, 0) = 1 AND coalesce(h.dief, 0) = 0))
 GROUP BY 1, 2
 ORDER BY 1, 2
