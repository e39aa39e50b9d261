-- The Parte B links of a LALUR line with their account.
SELECT 'M305' AS reg, b.codigo_conta AS cod_cta_b, pb.valor, pb.tipo
  FROM korva_fis.apuracao_lalur_lanc_parteb pb
  JOIN korva_fis.apuracao_lalur_contas_parteb b ON b.id_lalur_contas_parteb = pb.id_apuracao_lalur_c_parteb
 WHERE pb.id_apuracao_lalur = CAST(:ID_APURACAO_LALUR AS integer)
 ORDER BY pb.id_apuracao_lalur_lanc_parteb
