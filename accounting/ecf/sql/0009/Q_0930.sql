-- The accountant and the attorney, when named; QUALIF_3 1 fills the qualification to three characters.
SELECT '0930' AS reg, ac.ecf_contador_nome AS ident_nom, ac.ecf_contador_cnpj_cpf AS ident_cpf_cnpj,
       CASE WHEN CAST(:QUALIF_3 AS integer) = 1 THEN lpad(ac.ecf_contador_cod_qualif, 3, '0') ELSE ac.ecf_contador_cod_qualif END AS ident_qualif, ac.ecf_contador_crc AS ind_crc,
       ac.ecf_contador_email AS email, ac.ecf_contador_fone AS fone, '#FIM#' AS delimitador_fim
  FROM korva_fis.apuracao_contabil ac
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
   AND coalesce(btrim(ac.ecf_contador_nome), '') <> ''
UNION
SELECT '0930', ac.ecf_procurador_nome, ac.ecf_procurador_cnpj_cpf, CASE WHEN CAST(:QUALIF_3 AS integer) = 1 THEN lpad(ac.ecf_procurador_cod_qualif, 3, '0') ELSE ac.ecf_procurador_cod_qualif END,
       ac.ecf_procurador_crc, ac.ecf_procurador_email, ac.ecf_procurador_fone, '#FIM#'
  FROM korva_fis.apuracao_contabil ac
 WHERE ac.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
   AND coalesce(btrim(ac.ecf_procurador_nome), '') <> ''
