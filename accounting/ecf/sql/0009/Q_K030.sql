-- The periods of block K (korva_fis.ecf_periodos_k030; FORMA_PERIODOS '4': the form of layout "0004").
SELECT 'K030' AS reg, to_char(p.dt_ini, 'DDMMYYYY') AS dt_ini, to_char(p.dt_fim, 'DDMMYYYY') AS dt_fin,
       p.per_apur, '#FIM#' AS delimitador_fim,
       p.dt_ini AS data_inicial, p.dt_fim AS data_final, CAST(:ID_APURACAO_CONTABIL AS integer) AS id_apuracao_contabil
  FROM korva_fis.ecf_periodos_k030(CAST(:ID_APURACAO_CONTABIL AS integer), CAST(:FORMA_PERIODOS AS varchar)) p
 ORDER BY p.per_apur
