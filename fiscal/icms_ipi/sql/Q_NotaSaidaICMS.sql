SELECT 0 AS selecionado,
       v.id_item_nota, v.id_nota_fiscal, v.codigo_empresa, v.tipo_item, v.numero_item,
       v.modelo, v.cod_sit, v.registro_efd, v.especie, v.serie, v.documento, v.data_emissao, v.categoria,
       v.situacao_nfe, v.forma_emissao, v.cnpj_cpf, v.ie, v.razao_social, v.codigo_municipio, v.uf,
       v.tipo_pessoa, v.inscricao_suframa, v.validade_suframa,
       CASE WHEN v.simples_nacional = 1 THEN 'Sim' ELSE 'Não' END AS simples_nacional,
       v.consumidor_final, v.ncm, v.codigo_produto, v.descricao, v.quantidade, v.unidade, v.valor_unitario,
       v.valor_desconto, v.valor_despesas_acessorias, v.valor_total_produtos, v.valor_contabil, v.cfop,
       v.cod_cta_item,
       (SELECT max(c.conta)
          FROM korva_fis.conta_contabil c
         WHERE c.classificacao = v.cod_cta_item
           AND (c.codigo_empresa = :CodigoEmpresa
                OR c.codigo_empresa IN (SELECT f.codigo_empresa_filial FROM korva_fis.filial f
                                         WHERE f.codigo_empresa = :CodigoEmpresa))) AS conta_contabil,
       coalesce((SELECT max(p.codigo_pdv)
                   FROM korva_fis.reducao_z z
                   JOIN korva_fin.pdv p ON p.id_pdv = z.id_pdv
                  WHERE z.data = v.data_emissao AND z.codigo_empresa = v.codigo_empresa
                    AND p.serie_nota = v.serie AND v.id_pdv IS NULL),
                (SELECT p.codigo_pdv
                   FROM korva_mat.nota_saida n
                   JOIN korva_fin.pdv p ON p.id_pdv = n.id_pdv
                  WHERE n.id_nota_fiscal = v.id_nota_fiscal)) AS ecf,
       v.cst_icms, v.base_calculo_icms, v.aliquota_icms, v.aliquota_reducao_icms, v.valor_icms,
       v.valor_icms_outras, v.valor_icms_isentas,
       v.base_desoneracao_icms, v.aliquota_desoneracao_icms, v.aliq_desoneracao_reducao_icms,
       v.valor_desoneracao_icms, v.motivo_desoneracao_icms, v.cod_ajuste_icms_desonerado,
       v.cst_ipi, v.base_calculo_ipi, v.aliquota_ipi, v.vlr_ipi_item, v.valor_ipi_isentas, v.valor_ipi_outras,
       v.base_calculo_icms_st, v.aliquota_icms_st, v.aliquota_reducao_st, v.valor_icms_st,
       v.base_calculo_icms_uf_destino, v.aliq_int_reducao_dest_difal, v.aliq_icms_interna_uf_destino,
       v.aliquota_icms_inter, v.vr_icms_inter_uf_rem_tot, v.vlr_icms_inter_uf_destino_tot,
       v.vlr_combate_pobreza_tot,
       nvl(v.base_credito_presumido, 0) AS base_credito_presumido,
       nvl(v.aliquota_credito_presumido, 0) AS aliquota_credito_presumido,
       nvl(v.valor_credito_presumido, 0) AS valor_credito_presumido,
       nvl(v.gera_estorno_debito_indevido, 0) AS gera_estorno_debito_indevido,
       nvl(v.valor_estorno_debito_indevido, 0) AS valor_estorno_debito_indevido,
       sum(nvl(v.gera_estorno_debito_indevido, 0)) OVER () AS qtde_estorno_debito_indevido,
       v.cod_ajuste_credito_presumido, v.id_historico_cred_presumido,
       h.descricao AS descricao_hist_cred_presumido, v.cod_ajuste_presumido_apuracao,
       v.conferido, v.usuario_conferido, v.data_conferido
  FROM korva_fis.v_nota_saida_icms v
  LEFT JOIN korva_fis.historico_icms h ON h.id_historico_icms = v.id_historico_cred_presumido
 WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:CodigoEmpresa, 1))
   AND v.data_emissao BETWEEN CAST(:DataInicial AS date) AND CAST(:DataFinal AS date)
 ORDER BY v.data_emissao, v.documento, v.numero_item, v.id_item_nota
