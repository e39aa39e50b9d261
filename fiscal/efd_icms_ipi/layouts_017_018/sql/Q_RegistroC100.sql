-- Register C100: one line per note of the company group, input notes entered in the period and
-- output notes issued in it, of register C100, not of situations '04' and '05', item values summed
-- per note, in the order of the note ids (the children are read in step by that key).
-- A note of situation '02' or '03' keeps only its identification; one of '08', with
-- valores_da_situacao_08 0, its fields up to DT_DOC. IND_FRT of a note whose
-- frete_saidas_como_gravado (outputs) or frete_entradas_como_gravado (inputs) is 0 maps the stored freight
-- mode 0, 1, 2 to 1, 2, 0. Amounts truncated to two decimals;
-- the PIS and COFINS of each item rounded to two before they are summed.
-- The notes are those of korva_fis.efd_notas_c100 (whose items are selected as here); the query reads
-- the items alone, not the session's list of those notes that the children read, so that it can run
-- on a session of its own.
-- The columns after VL_COFINS_ST are read by the run and never written.
WITH itens AS (
  SELECT i.*, i.id_nota_fiscal AS nota,
         coalesce(i.cod_sit, '00') IN ('02', '03', '04', '05') AS cancelada,
         CASE WHEN i.modelo IN ('01', '1B', '04', '55', '65') THEN i.modelo ELSE '55' END AS cod_mod
    FROM korva_fis.v_item_nota_efd i
   WHERE i.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                      CAST(:escopo_empresas AS integer)))
     AND i.registro_efd = 'C100'
     AND i.data_periodo BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(i.cod_sit, '00') NOT IN ('04', '05')
), resumo AS (
  SELECT i.nota AS id_nota_fiscal,
         min(i.tipo_nota) AS tipo_nota,
         min(i.emissao_propria) AS emissao_propria,
         min(i.id_entidade) AS id_entidade,
         min(i.cod_mod) AS cod_mod,
         min(coalesce(i.cod_sit, '00')) AS cod_sit,
         bool_or(i.cancelada) AS cancelada,
         min(i.serie) AS serie,
         min(i.documento) AS documento,
         min(i.chave_nfe) AS chave_nfe,
         min(i.data_emissao) AS data_emissao,
         min(i.data_saida_entrada) AS data_saida_entrada,
         min(i.origem) AS origem,
         min(i.uf) AS uf,
         min(i.valor_total_nota) AS valor_total_nota,
         min(i.observacoes) AS observacoes,
         min(i.modalidade_frete) AS modalidade_frete,
         sum(i.valor_total_produtos) AS produtos,
         sum(i.valor_contabil) AS contabil,
         sum(i.valor_desconto) AS desconto,
         sum(i.valor_frete) AS frete,
         sum(i.valor_despesas_acessorias) AS despesas,
         sum(i.base_calculo_icms) AS base_icms,
         sum(i.valor_icms) AS icms,
         sum(i.base_calculo_icms_st) AS base_st,
         sum(i.valor_icms_st) AS icms_st,
         sum(i.vlr_ipi_item) AS ipi,
         sum(round(i.valor_pis, 2)) AS pis,
         sum(round(i.valor_cofins, 2)) AS cofins,
         sum(i.vlr_combate_pobreza_tot) AS fcp,
         max(i.geraregistroitem) AS geraregistroitem,
         bool_or(i.tipo_nota = 'E' AND i.cst_icms = 90 AND i.regime_especial = 1 AND i.valor_desoneracao_icms > 0)
           AS regime_especial
    FROM itens i
   GROUP BY i.nota
), notas AS (
  SELECT n.*,
         n.cancelada OR (n.cod_sit = '08' AND CAST(:valores_da_situacao_08 AS integer) = 0) AS sem_valores
    FROM resumo n
)
SELECT 'C100' AS reg,
       CASE WHEN n.tipo_nota = 'S' THEN '1' ELSE '0' END AS ind_oper,
       CASE WHEN n.emissao_propria = 1 THEN '0' ELSE '1' END AS ind_emit,
       CASE WHEN n.cancelada OR n.cod_mod = '65' THEN ' ' ELSE coalesce(CAST(n.id_entidade AS varchar), ' ') END AS cod_part,
       n.cod_mod,
       n.cod_sit,
       coalesce(substr(korva.retira_espacos(n.serie), 1, 3), ' ') AS ser,
       substr(n.documento, 1, 9) AS num_doc,
       CASE WHEN n.cod_mod IN ('55', '65')
             AND (CAST(:data_inicial AS date) >= DATE '2012-04-01' OR n.emissao_propria = 1)
            THEN coalesce(n.chave_nfe, ' ') ELSE ' ' END AS chv_nfe,
       CASE WHEN n.cancelada THEN ' ' ELSE to_char(n.data_emissao, 'DDMMYYYY') END AS dt_doc,
       CASE WHEN n.sem_valores THEN ' '
            WHEN n.tipo_nota = 'S' THEN to_char(n.data_emissao, 'DDMMYYYY')
            ELSE to_char(greatest(n.data_saida_entrada, coalesce(n.data_emissao, n.data_saida_entrada)), 'DDMMYYYY')
       END AS dt_e_s,
       CASE WHEN n.sem_valores THEN ' '
            ELSE korva.efd_valor(CASE WHEN n.regime_especial THEN n.contabil ELSE n.valor_total_nota END) END AS vl_doc,
       CASE WHEN n.sem_valores THEN ' '
            WHEN EXISTS (SELECT 1 FROM korva_fin.titulo_receber t WHERE t.id_nota_fiscal = n.id_nota_fiscal)
              OR EXISTS (SELECT 1 FROM korva_fin.titulo_pagar t WHERE t.id_nota_fiscal = n.id_nota_fiscal)
            THEN '1' ELSE '0' END AS ind_pgto,
       CASE WHEN n.sem_valores THEN ' ' ELSE korva.efd_valor(n.desconto) END AS vl_desc,
       CASE WHEN n.sem_valores THEN ' ' ELSE '0' END AS vl_abat_nt,
       CASE WHEN n.sem_valores THEN ' '
            WHEN n.tipo_nota = 'S' THEN korva.efd_valor(n.produtos)
            WHEN n.origem IN ('FE', 'ES', 'DS') AND n.contabil <> n.valor_total_nota THEN korva.efd_valor(n.produtos)
            ELSE korva.efd_valor(n.valor_total_nota)
       END AS vl_merc,
       CASE WHEN n.sem_valores THEN ' '
            WHEN n.tipo_nota = 'S' AND n.cod_mod = '65' THEN '9'
            WHEN n.modalidade_frete IN (0, 1, 2)
             AND CASE WHEN n.tipo_nota = 'S' THEN CAST(:frete_saidas_como_gravado AS integer)
                      ELSE CAST(:frete_entradas_como_gravado AS integer) END = 0
            THEN CAST(CAST((n.modalidade_frete + 1) % 3 AS integer) AS varchar)
            ELSE CAST(coalesce(n.modalidade_frete, 9) AS varchar) END AS ind_frt,
       CASE WHEN n.sem_valores THEN ' ' ELSE korva.efd_valor(n.frete) END AS vl_frt,
       CASE WHEN n.sem_valores THEN ' ' ELSE '0' END AS vl_seg,
       CASE WHEN n.sem_valores THEN ' ' ELSE korva.efd_valor(n.despesas) END AS vl_out_da,
       CASE WHEN n.sem_valores THEN ' ' ELSE korva.efd_valor(n.base_icms) END AS vl_bc_icms,
       CASE WHEN n.sem_valores THEN ' ' ELSE korva.efd_valor(n.icms) END AS vl_icms,
       CASE WHEN n.sem_valores OR n.cod_mod = '65' THEN ' ' ELSE korva.efd_valor(n.base_st) END AS vl_bc_icms_st,
       CASE WHEN n.sem_valores OR n.cod_mod = '65' THEN ' '
            ELSE korva.efd_valor(CASE WHEN n.base_st = 0 THEN 0 ELSE n.icms_st END) END AS vl_icms_st,
       CASE WHEN n.sem_valores OR n.cod_mod = '65' THEN ' ' ELSE korva.efd_valor(n.ipi) END AS vl_ipi,
       CASE WHEN n.sem_valores OR n.cod_mod = '65' THEN ' ' ELSE korva.efd_valor(n.pis) END AS vl_pis,
       CASE WHEN n.sem_valores OR n.cod_mod = '65' THEN ' ' ELSE korva.efd_valor(n.cofins) END AS vl_cofins,
       CASE WHEN n.sem_valores OR n.cod_mod = '65' THEN ' ' ELSE '0' END AS vl_pis_st,
       CASE WHEN n.sem_valores OR n.cod_mod = '65' THEN ' ' ELSE '0' END AS vl_cofins_st,
       n.valor_total_nota AS valor_total,
       n.produtos AS valor_itens,
       n.id_nota_fiscal,
       n.id_entidade AS participante,
       CAST(n.uf AS varchar) AS uf,
       CASE WHEN n.cancelada THEN NULL ELSE n.data_emissao END AS data_documento,
       CAST(replace(substr(n.observacoes, 1, 247), chr(10), ' ') AS varchar) AS observacoes,
       CASE WHEN n.geraregistroitem = 1 AND NOT n.cancelada THEN 1 ELSE 0 END AS geraregistroitem,
       n.fcp AS total_fundo_combate_pobreza,
       n.tipo_nota,
       CASE WHEN n.cancelada THEN 1 ELSE 0 END AS cancelada
  FROM notas n
 ORDER BY n.id_nota_fiscal
