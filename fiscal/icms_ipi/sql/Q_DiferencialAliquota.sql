SELECT SUM(TRUNC(n.valor_icms_diferencial, 2)) AS valor_icms_diferencial,
       pl.codigo_receita_difal,
       pl.id_tabela_obrigacao_difal
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
  JOIN korva_fis.v_nota_entrada_icms n ON n.codigo_empresa = a.codigo_empresa
  LEFT JOIN korva_mat.categoria_nota_entrada c ON c.id_categoria_nota_entrada = n.id_categoria_nota_entrada
  LEFT JOIN korva_fis.parametro_livros pl ON pl.codigo_empresa = a.codigo_empresa
 WHERE a.id_apuracao_icms = :id_apuracao_icms
   AND n.data_saida_entrada BETWEEN a.data_inicial::date AND a.data_final::date
   AND coalesce(n.cod_sit, '00') NOT IN ('02', '03', '04', '05')
   AND n.diferencial_aliquota_icms > 0
   AND substr(trim(coalesce(n.cod_ajuste_difal, c.codigo_ajuste_dif_aliquota)), 3, 1) = '7'
   AND substr(trim(coalesce(n.cod_ajuste_difal, c.codigo_ajuste_dif_aliquota)), 4, 1) = '0'
   AND e.gerar_registro_c197 = 1
 GROUP BY pl.codigo_receita_difal, pl.id_tabela_obrigacao_difal
