-- The Parte B links of a LACS line with their account.
SELECT 'M355' AS reg, b.codigo_conta AS cod_cta_b, pb.valor, pb.tipo
  FROM korva_fis.apuracao_lacs_lanc_parteb pb
  JOIN korva_fis.apuracao_lalur_contas_parteb b ON b.id_lalur_contas_parteb = pb.id_apuracao_lacs_contas_parteb
 WHERE pb.id_apuracao_lacs = CAST(:ID_APURACAO_LACS AS integer)
 ORDER BY pb.id_apuracao_lacs_lanc_parteb
