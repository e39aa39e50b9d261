-- The companies of the consolidation with their country, by company.
SELECT 'K100' AS reg,
       lpad(btrim(p.codigo_bacen), 5, '0') AS cod_pais,
       e.codigo_empresa AS emp_cod,
       left(korva.so_numero(e.cgc), 8) AS cnpj,
       e.razao_social AS nome,
       replace(to_char(round(ec.participacao, 4), 'FM99999990.0000'), '.', ',') AS per_part,
       'N' AS evento,
       replace(to_char(round(ec.percentual_consolidacao, 4), 'FM99999990.0000'), '.', ',') AS per_cons,
       to_char(ec.data_inicial, 'DDMMYYYY') AS data_ini_emp,
       to_char(ec.data_final, 'DDMMYYYY') AS data_fin_emp
  FROM korva_fis.ecd_empresa_consolidada ec
  JOIN korva_fis.empresa e ON e.codigo_empresa = ec.codigo_empresa
  JOIN korva_fis.pais p ON p.codigo_pais = e.id_pais
 WHERE ec.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
 ORDER BY e.codigo_empresa
