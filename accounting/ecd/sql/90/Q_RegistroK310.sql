-- Every eliminated value of the period on a K300 account, both natures, by company.
-- EMPRESA_PARTICIPANTE and CODIGO_CONTA_CONTABIL (not written) key K315.
SELECT 'K310' AS reg,
       a.codigo_empresa AS emp_cod_parte,
       replace(to_char(round(v.valor, 2), 'FM9999999999999999990.00'), '.', ',') AS valor,
       v.tipo AS ind_valor,
       v.empresa_participante,
       v.codigo_conta_contabil
  FROM korva_fis.ecd_valor_eliminado v
  JOIN korva_fis.apuracao_contabil a ON a.id_apuracao_contabil = v.id_apuracao_contabil
  LEFT JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = v.contra_partida
 WHERE v.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
   AND v.codigo_conta_contabil = CAST(:CODIGO_CONTA_CONTABIL AS integer)
 ORDER BY v.empresa_participante, btrim(c.classificacao) COLLATE "C", v.tipo DESC, v.valor
