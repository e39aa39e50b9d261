-- Register D500: the communication and telecommunication documents of the company group
-- (korva_fis.efd_notas_d500), one row per document with its lines summed, by id. A cancelled document
-- ('02', '03') keeps its identification, DT_DOC, COD_CTA and TP_ASSINANTE; its participant, DT_A_P, values
-- and COD_INF are blank. COD_INF the code of the document's observation in register 0450 (the last six
-- digits of its id), when it has one. TP_ASSINANTE is blank for a cancelled or denied note.
WITH itens AS (
  SELECT 'S'::char(1) AS tipo_nota, s.id_nota_fiscal, s.id_item_nota, s.id_entidade, s.serie, s.documento, s.data_emissao,
         s.data_saida_entrada AS data_a_p, s.valor_total_nota, s.valor_desconto, s.base_calculo_icms, s.valor_icms,
         s.valor_pis, s.valor_cofins, s.cod_cta_item, 1 AS emissao_propria, s.observacoes
    FROM korva_fis.v_nota_saida_icms s
  UNION ALL
  SELECT 'E', e.id_nota_fiscal, e.id_item_nota, e.id_entidade, e.serie, e.documento, e.data_emissao,
         greatest(e.data_saida_entrada, coalesce(e.data_emissao, e.data_saida_entrada)), e.valor_total_nota,
         e.valor_desconto, e.base_calculo_icms, e.valor_icms, e.valor_pis, e.valor_cofins, e.cod_cta_item,
         coalesce(e.emissao_propria, 0), e.observacoes
    FROM korva_fis.v_nota_entrada_icms e
), notas AS (
  SELECT n.id_nota_fiscal, n.tipo_nota, n.modelo, n.cod_sit, n.situacao_nfe,
         n.cod_sit IN ('02', '03') AS cancelado,
         (array_agg(i.id_entidade ORDER BY i.id_item_nota))[1] AS id_entidade,
         (array_agg(i.serie ORDER BY i.id_item_nota))[1] AS serie,
         (array_agg(i.documento ORDER BY i.id_item_nota))[1] AS documento,
         min(i.data_emissao) AS data_emissao, min(i.data_a_p) AS data_a_p, max(i.valor_total_nota) AS total,
         sum(i.valor_desconto) AS desconto, sum(i.base_calculo_icms) AS base, sum(i.valor_icms) AS icms,
         sum(i.valor_pis) AS pis, sum(i.valor_cofins) AS cofins, max(i.cod_cta_item) AS cod_cta,
         max(i.emissao_propria) AS emissao_propria, max(nullif(btrim(i.observacoes), '')) AS observacoes
    FROM korva_fis.efd_notas_d500(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                  CAST(:escopo_empresas AS integer)) n
    JOIN itens i ON i.id_nota_fiscal = n.id_nota_fiscal AND i.tipo_nota = n.tipo_nota
   GROUP BY n.id_nota_fiscal, n.tipo_nota, n.modelo, n.cod_sit, n.situacao_nfe
)
SELECT 'D500' AS reg,
       CASE WHEN t.tipo_nota = 'S' THEN '1' ELSE '0' END AS ind_oper,
       CASE WHEN t.tipo_nota = 'S' OR t.emissao_propria = 1 THEN '0' ELSE '1' END AS ind_emit,
       CASE WHEN t.cancelado THEN ' ' ELSE coalesce(CAST(t.id_entidade AS varchar), ' ') END AS cod_part,
       t.modelo AS cod_mod,
       t.cod_sit,
       coalesce(nullif(substr(replace(coalesce(t.serie, ''), ' ', ''), 1, 3), ''), ' ') AS ser,
       ' ' AS sub,
       btrim(t.documento) AS num_doc,
       to_char(t.data_emissao, 'DDMMYYYY') AS dt_doc,
       CASE WHEN t.cancelado THEN ' ' ELSE coalesce(to_char(t.data_a_p, 'DDMMYYYY'), ' ') END AS dt_a_p,
       CASE WHEN t.cancelado THEN ' ' ELSE korva.efd_valor(coalesce(t.total, 0)) END AS vl_doc,
       CASE WHEN t.cancelado THEN ' ' ELSE korva.efd_valor(coalesce(t.desconto, 0)) END AS vl_desc,
       CASE WHEN t.cancelado THEN ' ' ELSE korva.efd_valor(coalesce(t.total, 0)) END AS vl_serv,
       CASE WHEN t.cancelado THEN ' ' ELSE '0' END AS vl_serv_nt,
       CASE WHEN t.cancelado THEN ' ' ELSE '0' END AS vl_terc,
       CASE WHEN t.cancelado THEN ' ' ELSE '0' END AS vl_da,
       CASE WHEN t.cancelado THEN ' ' ELSE korva.efd_valor(coalesce(t.base, 0)) END AS vl_bc_icms,
       CASE WHEN t.cancelado THEN ' ' ELSE korva.efd_valor(coalesce(t.icms, 0)) END AS vl_icms,
       CASE WHEN t.cancelado OR t.observacoes IS NULL THEN ' '
            ELSE right(lpad(CAST(t.id_nota_fiscal AS varchar), 6, '0'), 6) END AS cod_inf,
       CASE WHEN t.cancelado THEN ' ' ELSE korva.efd_valor(coalesce(t.pis, 0)) END AS vl_pis,
       CASE WHEN t.cancelado THEN ' ' ELSE korva.efd_valor(coalesce(t.cofins, 0)) END AS vl_cofins,
       coalesce(nullif(btrim(t.cod_cta), ''), ' ') AS cod_cta,
       CASE WHEN coalesce(t.situacao_nfe, 'A') IN ('C', 'G') OR t.cancelado THEN ' ' ELSE '1' END AS tp_assinante,
       t.id_nota_fiscal,
       CASE WHEN t.cancelado THEN NULL ELSE t.id_entidade END AS id_entidade
  FROM notas t
 ORDER BY t.id_nota_fiscal
