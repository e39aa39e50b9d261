-- The counterparts of the eliminated values on the account against the K310 row's company.
SELECT 'K315' AS reg,
       v.empresa_participante AS emp_cod_contra,
       btrim(c.classificacao) AS cod_contra,
       replace(to_char(round(v.valor, 2), 'FM9999999999999999990.00'), '.', ',') AS valor,
       CASE v.tipo WHEN 'D' THEN 'C' WHEN 'C' THEN 'D' ELSE '' END AS ind_valor
  FROM korva_fis.ecd_valor_eliminado v
  JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = v.contra_partida
 WHERE v.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
   AND v.codigo_conta_contabil = CAST(:CODIGO_CONTA_CONTABIL AS integer)
   AND v.empresa_participante = CAST(:EMPRESA_PARTICIPANTE AS integer)
 ORDER BY v.empresa_participante, btrim(c.classificacao) COLLATE "C", v.tipo DESC, v.valor
