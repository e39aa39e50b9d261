-- Record 88-01 (Mato Grosso do Sul): the entry items marked for it, one line per item; nothing in a
-- GRF file.
SELECT '88' AS tipo, '01' AS subtipo, to_char(n.data_saida_entrada, 'YYYYMM') AS mes, 'E' AS movimento,
       n.descricao, n.cfop, n.uf, n.unidade, coalesce(n.quantidade, 0) AS quantidade,
       coalesce(n.valor_contabil, 0) AS valor_contabil, coalesce(n.base_calculo_icms, 0) AS base_calculo_icms,
       coalesce(n.valor_icms, 0) AS valor_icms, coalesce(n.aliquota_icms, 0) AS aliquota_icms
  FROM korva_fis.v_nota_entrada_icms n
 WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)))
   AND n.registro_88 = 1 AND n.tipo_registro_88 IN ('I', 'L', 'E', 'A')
   AND CAST(:entrada AS text) = 'S' AND CAST(:registro_88_grf AS integer) = 1
   AND n.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text))
 ORDER BY n.tipo_registro_88, n.descricao, n.unidade, n.cfop, n.quantidade, n.id_item_nota
