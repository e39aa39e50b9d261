-- The referential account of an analytic J050 account, analytic and valid for the period (no end date:
-- valid through the period's end).
SELECT 'J051' AS reg, ' ' AS cod_ccus, btrim(r.codigo) AS cod_cta_ref, '#FIM#' AS delimitador_fim
  FROM korva_fis.plano_contas_referencial r
 WHERE r.id_plano_contas_referencial = CAST(:ID_PLANO_CONTAS_REFERENCIAL AS integer)
   AND CAST(:IND_CTA AS varchar) = 'A'
   AND r.tipo = 'A'
   AND r.data_inicio_validade <= CAST(:DATA_INICIAL AS date)
   AND coalesce(r.data_fim_validade, CAST(:DATA_FINAL AS date)) BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
