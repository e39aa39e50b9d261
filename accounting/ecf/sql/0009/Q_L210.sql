-- The apuração's L210 values of the L030 period above 0, by the type's code as a number.
SELECT 'L210' AS reg, btrim(t.codigo_lancamento) AS codigo, btrim(t.descricao_lancamento) AS descricao,
       coalesce(a.valor, 0) AS valor, '#FIM#' AS delimitador_fim
  FROM korva_fis.apuracao_l210 a
  JOIN korva_fis.tipo_lancamento_l210 t ON t.id_tipo_lancamento_l210 = a.id_tipo_lancamento_l210
 WHERE a.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
   AND a.data_inicial = CAST(:DATA_INICIAL AS date)
   AND a.data_final = CAST(:DATA_FINAL AS date)
   AND coalesce(a.valor, 0) > 0
 ORDER BY korva_fis.safe_to_number(t.codigo_lancamento), t.codigo_lancamento
