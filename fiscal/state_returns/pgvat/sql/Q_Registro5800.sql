-- Register 5800: the period's adjustment items whose history is a credit ('C').
SELECT '5800' AS reg,
       korva_fis.pgvat_valor(i.valor) AS vl_cred,
       h.descricao_fundamentacao_legal AS "DESCRIÇÃO"
  FROM korva_fis.apuracao_icms_item i
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = i.id_apuracao_icms
  JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
 WHERE i.id_apuracao_icms = CAST(:ID_APURACAO AS integer)
   AND a.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
   AND h.tipo = 'C'
 ORDER BY i.id_apuracao_icms_item
