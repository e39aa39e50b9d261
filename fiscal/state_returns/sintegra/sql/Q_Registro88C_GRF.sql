-- Record 88C (GRF): the items of the GRF entry notes of the group in the period, numbered within the
-- note; the ST of an entry from the state itself (CFOP 1xxx) is 0.
SELECT '88' AS tipo, 'C' AS subtipo, korva.so_numero(g.cnpj_cpf) AS cnpj_cpf, g.modelo, g.serie, g.documento, g.cfop,
       g.numero_item_grf AS numero_item, g.codigo_produto, coalesce(g.quantidade, 0) AS quantidade,
       CASE WHEN CAST(g.cfop AS text) LIKE '1%' THEN 0 ELSE coalesce(g.base_calculo_icms_st, 0) END AS bc_st_origem,
       CASE WHEN CAST(g.cfop AS text) LIKE '1%' THEN 0 ELSE coalesce(g.valor_icms_st, 0) END AS icms_st,
       0 AS icms_st_complementar, 0 AS bc_retencao, 0 AS parcela_imposto_retido, NULL AS brancos
  FROM korva_fis.v_sintegra_itens_grf g
 WHERE g.codigo_empresa IN (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)))
   AND g.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
 ORDER BY korva.so_numero(g.cnpj_cpf), g.serie, g.documento, g.cfop, g.numero_item_grf, g.id_nota_fiscal
