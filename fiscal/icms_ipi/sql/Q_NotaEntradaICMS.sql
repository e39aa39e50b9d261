SELECT 0 AS selecionado,
       v.id_item_nota, v.id_nota_fiscal, v.codigo_empresa, v.numero_item, v.codigo_material,
       v.modelo, v.cod_sit, v.registro_efd, v.especie, v.serie, v.documento, v.data_emissao,
       v.data_saida_entrada, v.categoria, v.situacao_nfe, v.forma_emissao, v.cnpj_cpf, v.ie, v.razao_social,
       v.codigo_municipio, v.uf, v.tipo_pessoa, v.inscricao_suframa, v.validade_suframa,
       CASE WHEN v.simples_nacional = 1 THEN 'Sim' ELSE 'Não' END AS simples_nacional,
       v.consumidor_final, v.ncm, v.codigo_produto, v.descricao, v.quantidade, v.unidade, v.valor_unitario,
       v.valor_desconto, v.valor_despesas_acessorias, v.valor_total_produtos, v.valor_contabil, v.cfop,
       substr(korva_fis.conta_contabil_item(v.id_nota_fiscal, v.codigo_material), 1, 100) AS conta_contabil,
       ie.codigo_bem_inicial, ie.id_categoria_bem, cat.descricao AS categoria_bem,
       v.cst_icms, v.base_calculo_icms, v.aliquota_icms, v.aliquota_reducao_icms, v.valor_icms,
       v.valor_icms_outras, v.valor_icms_isentas, v.valor_desoneracao_icms,
       sum(nvl(v.valor_desoneracao_icms, 0)) OVER () AS qtde_valor_desoneracao_icms,
       v.base_desoneracao_icms, v.desoneracao_valor_icms, v.aliq_desoneracao_icms,
       v.aliq_desoneracao_reducao_icms, v.motivo_desoneracao_icms, v.cod_ajuste_icms_desonerado,
       v.diferencial_aliquota_icms, v.valor_difal,
       round(sum(nvl(v.valor_difal, 0)) OVER (), 2) AS total_valor_difal,
       v.cst_ipi, v.base_calculo_ipi, v.aliquota_ipi, v.vlr_ipi_item, v.valor_ipi_isentas, v.valor_ipi_outras,
       v.base_calculo_icms_st, v.aliquota_icms_st, v.aliquota_reducao_st, v.valor_icms_st,
       nvl(v.base_credito_presumido, 0) AS base_credito_presumido,
       nvl(v.aliquota_credito_presumido, 0) AS aliquota_credito_presumido,
       nvl(v.valor_credito_presumido, 0) AS valor_credito_presumido,
       v.cod_ajuste_credito_presumido, v.id_historico_cred_presumido,
       h.descricao AS descricao_hist_cred_presumido, v.cod_ajuste_presumido_apuracao,
       v.conferido, v.usuario_conferido, v.data_conferido
  FROM korva_fis.v_nota_entrada_icms v
  LEFT JOIN korva_mat.item_entrada ie ON ie.id_item_nota = v.id_item_nota
  LEFT JOIN korva_fis.categoria cat ON cat.id_categoria = ie.id_categoria_bem
  LEFT JOIN korva_fis.historico_icms h ON h.id_historico_icms = v.id_historico_cred_presumido
 WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:CODIGO_EMPRESA, 1))
   AND v.data_saida_entrada BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
 ORDER BY v.data_saida_entrada, v.documento, v.numero_item, v.id_item_nota
