-- Register C500: the electricity, water and gas notes of the period (korva_fis.efd_notas_c500), item
-- values summed per note, in the order of the note ids. IND_OPER 0 for inputs, 1 for outputs; IND_EMIT
-- 0 for the company's own notes; SER the first 3 characters, NUM_DOC the first 9; DT_E_S for inputs the
-- later of entry and issue date; VL_FORN the note's total as VL_DOC; VL_SERV_NT, VL_TERC, VL_BC_ICMS_ST
-- and VL_ICMS_ST "0"; COD_INF the note's observation code (as in 0450); TP_LIGACAO and
-- COD_GRUPO_TENSAO (two digits) only for a connection type above 0 (whatever the type with
-- ligacao_positiva 0); CHV_DOCe and FIN_DOCe "1" only for
-- model 66; SUB, COD_CONS and the fields after FIN_DOCe blank. Situations '02' and '03' leave COD_PART,
-- DT_E_S and every value blank. Amounts truncated. id_nota_fiscal is read, never written.
WITH notas AS (
  SELECT n.id_nota_fiscal, n.tipo_nota
    FROM korva_fis.efd_notas_c500(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                  CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) n
), itens AS (
  SELECT 'E' AS tipo_nota, e.id_nota_fiscal, e.id_item_nota, e.emissao_propria, e.id_entidade, e.modelo, e.cod_sit,
         e.serie, e.documento, e.data_emissao, greatest(e.data_saida_entrada, coalesce(e.data_emissao, e.data_saida_entrada))
           AS data_e_s, e.valor_total_nota, e.valor_desconto, e.valor_despesas_acessorias, e.base_calculo_icms,
         e.valor_icms, e.valor_pis, e.valor_cofins, e.observacoes, e.tipo_ligacao, e.codigo_grupo_tensao, e.chave_nfe
    FROM korva_fis.v_nota_entrada_icms e
   WHERE e.id_nota_fiscal IN (SELECT id_nota_fiscal FROM notas WHERE tipo_nota = 'E')
  UNION ALL
  SELECT 'S', s.id_nota_fiscal, s.id_item_nota, s.emissao_propria, s.id_entidade, s.modelo, s.cod_sit,
         s.serie, s.documento, s.data_emissao, coalesce(s.data_saida_entrada, s.data_emissao),
         s.valor_total_nota, s.valor_desconto, s.valor_despesas_acessorias, s.base_calculo_icms,
         s.valor_icms, s.valor_pis, s.valor_cofins, s.observacoes, s.tipo_ligacao, s.codigo_grupo_tensao, s.chave_nfe
    FROM korva_fis.v_nota_saida_icms s
   WHERE s.id_nota_fiscal IN (SELECT id_nota_fiscal FROM notas WHERE tipo_nota = 'S')
), somas AS (
  -- The note's sums and its first line, whose fields are read by its key.
  SELECT i.tipo_nota, i.id_nota_fiscal, min(i.id_item_nota) AS primeira,
         sum(coalesce(i.valor_desconto, 0)) AS desconto,
         sum(coalesce(i.valor_despesas_acessorias, 0)) AS despesas,
         sum(coalesce(i.base_calculo_icms, 0)) AS base,
         sum(coalesce(i.valor_icms, 0)) AS icms,
         sum(coalesce(i.valor_pis, 0)) AS pis,
         sum(coalesce(i.valor_cofins, 0)) AS cofins
    FROM itens i
   GROUP BY i.tipo_nota, i.id_nota_fiscal
), nota AS (
  SELECT s.tipo_nota, s.id_nota_fiscal, p.emissao_propria, p.id_entidade, p.modelo, coalesce(p.cod_sit, '00') AS cod_sit,
         p.serie, p.documento, p.data_emissao, p.data_e_s, p.valor_total_nota AS total, p.observacoes,
         p.tipo_ligacao, p.codigo_grupo_tensao AS grupo_tensao, p.chave_nfe,
         s.desconto, s.despesas, s.base, s.icms, s.pis, s.cofins
    FROM somas s
    JOIN itens p ON p.tipo_nota = s.tipo_nota AND p.id_item_nota = s.primeira
), campos AS (
  SELECT n.*, n.cod_sit IN ('02', '03') AS cancelada
    FROM nota n
)
SELECT 'C500' AS reg,
       CASE WHEN c.tipo_nota = 'E' THEN '0' ELSE '1' END AS ind_oper,
       CASE WHEN c.emissao_propria = 1 THEN '0' ELSE '1' END AS ind_emit,
       CASE WHEN c.cancelada THEN ' ' ELSE coalesce(CAST(c.id_entidade AS varchar), ' ') END AS cod_part,
       c.modelo AS cod_mod,
       c.cod_sit,
       coalesce(substr(korva.retira_espacos(c.serie), 1, 3), ' ') AS ser,
       ' ' AS sub,
       ' ' AS cod_cons,
       substr(btrim(c.documento), 1, 9) AS num_doc,
       to_char(c.data_emissao, 'DDMMYYYY') AS dt_doc,
       CASE WHEN c.cancelada THEN ' ' ELSE to_char(c.data_e_s, 'DDMMYYYY') END AS dt_e_s,
       CASE WHEN c.cancelada THEN ' ' ELSE korva.efd_valor(c.total) END AS vl_doc,
       CASE WHEN c.cancelada THEN ' ' ELSE korva.efd_valor(c.desconto) END AS vl_desc,
       CASE WHEN c.cancelada THEN ' ' ELSE korva.efd_valor(c.total) END AS vl_forn,
       CASE WHEN c.cancelada THEN ' ' ELSE '0' END AS vl_serv_nt,
       CASE WHEN c.cancelada THEN ' ' ELSE '0' END AS vl_terc,
       CASE WHEN c.cancelada THEN ' ' ELSE korva.efd_valor(c.despesas) END AS vl_da,
       CASE WHEN c.cancelada THEN ' ' ELSE korva.efd_valor(c.base) END AS vl_bc_icms,
       CASE WHEN c.cancelada THEN ' ' ELSE korva.efd_valor(c.icms) END AS vl_icms,
       CASE WHEN c.cancelada THEN ' ' ELSE '0' END AS vl_bc_icms_st,
       CASE WHEN c.cancelada THEN ' ' ELSE '0' END AS vl_icms_st,
       CASE WHEN nullif(btrim(c.observacoes), '') IS NOT NULL
            THEN right(lpad(CAST(c.id_nota_fiscal AS varchar), 6, '0'), 6) ELSE ' ' END AS cod_inf,
       CASE WHEN c.cancelada THEN ' ' ELSE korva.efd_valor(c.pis) END AS vl_pis,
       CASE WHEN c.cancelada THEN ' ' ELSE korva.efd_valor(c.cofins) END AS vl_cofins,
       CASE WHEN c.tipo_ligacao > 0 OR CAST(:ligacao_positiva AS integer) = 0
            THEN coalesce(CAST(c.tipo_ligacao AS varchar), ' ') ELSE ' ' END AS tp_ligacao,
       CASE WHEN c.tipo_ligacao > 0 OR CAST(:ligacao_positiva AS integer) = 0
            THEN coalesce(lpad(CAST(c.grupo_tensao AS varchar), 2, '0'), ' ') ELSE ' ' END AS cod_grupo_tensao,
       CASE WHEN c.modelo = '66' THEN coalesce(c.chave_nfe, ' ') ELSE ' ' END AS chv_doce,
       CASE WHEN c.modelo = '66' THEN '1' ELSE ' ' END AS fin_doce,
       ' ' AS chv_doce_ref,
       ' ' AS ind_dest,
       ' ' AS cod_mun_dest,
       ' ' AS cod_cta,
       ' ' AS cod_mod_doc_ref,
       ' ' AS hash_doc_ref,
       ' ' AS ser_doc_ref,
       ' ' AS num_doc_ref,
       ' ' AS mes_doc_ref,
       ' ' AS ener_injet,
       ' ' AS outras_ded,
       c.id_nota_fiscal
  FROM campos c
 ORDER BY c.id_nota_fiscal
