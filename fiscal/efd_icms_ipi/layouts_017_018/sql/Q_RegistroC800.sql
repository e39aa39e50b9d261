-- Register C800: the CF-e SAT of companies of profile A (korva_fis.efd_notas_c800), item values summed
-- per document, in the order of the note ids. NUM_CFE the first 6 characters of the number; NR_SAT the
-- SAT equipment the document was issued on (korva_fis.efd_sat_documento); CHV_CFE the access key for
-- periods from 01/04/2012 or the company's own documents; CNPJ_CPF empty; VL_MERC the items' total.
-- DT_DOC and the value fields are empty for a document cancelled electronically (situacao_nfe 'C') and
-- for situations '02' to '05'; the value fields also for '08'. Amounts truncated. delimitador_fim and
-- id_nota_fiscal are read, never written.
WITH documentos AS (
  SELECT v.id_nota_fiscal,
         (array_agg(v.modelo ORDER BY v.id_item_nota))[1] AS modelo,
         (array_agg(coalesce(v.cod_sit, '00') ORDER BY v.id_item_nota))[1] AS cod_sit,
         (array_agg(v.situacao_nfe ORDER BY v.id_item_nota))[1] AS situacao_nfe,
         (array_agg(v.emissao_propria ORDER BY v.id_item_nota))[1] AS emissao_propria,
         (array_agg(v.documento ORDER BY v.id_item_nota))[1] AS documento,
         (array_agg(v.chave_nfe ORDER BY v.id_item_nota))[1] AS chave_nfe,
         (array_agg(v.data_emissao ORDER BY v.id_item_nota))[1] AS data_emissao,
         (array_agg(v.id_pdv ORDER BY v.id_item_nota))[1] AS id_pdv,
         (array_agg(v.valor_total_nota ORDER BY v.id_item_nota))[1] AS total,
         sum(coalesce(v.valor_pis, 0)) AS pis,
         sum(coalesce(v.valor_cofins, 0)) AS cofins,
         sum(coalesce(v.valor_desconto, 0)) AS desconto,
         sum(coalesce(v.valor_total_produtos, 0)) AS mercadorias,
         sum(coalesce(v.valor_despesas_acessorias, 0)) AS despesas,
         sum(coalesce(v.valor_icms, 0)) AS icms
    FROM korva_fis.v_nota_saida_icms v
   WHERE v.id_nota_fiscal IN (SELECT korva_fis.efd_notas_c800(CAST(:codigo_empresa AS integer),
                                                              CAST(:data_inicial AS date), CAST(:data_final AS date),
                                                              CAST(:escopo_empresas AS integer)))
   GROUP BY v.id_nota_fiscal
), campos AS (
  SELECT d.*,
         d.situacao_nfe = 'C' OR d.cod_sit IN ('02', '03', '04', '05') AS sem_data,
         d.situacao_nfe = 'C' OR d.cod_sit IN ('02', '03', '04', '05', '08') AS sem_valores
    FROM documentos d
)
SELECT 'C800' AS reg,
       coalesce(c.modelo, '59') AS cod_mod,
       c.cod_sit,
       substr(btrim(c.documento), 1, 6) AS num_cfe,
       CASE WHEN c.sem_data THEN ' ' ELSE to_char(c.data_emissao, 'DDMMYYYY') END AS dt_doc,
       CASE WHEN c.sem_valores THEN ' ' ELSE korva.efd_valor(c.total) END AS vl_cfe,
       CASE WHEN c.sem_valores THEN ' ' ELSE korva.efd_valor(c.pis) END AS vl_pis,
       CASE WHEN c.sem_valores THEN ' ' ELSE korva.efd_valor(c.cofins) END AS vl_cofins,
       ' ' AS cnpj_cpf,
       coalesce(korva_fis.efd_sat_documento(c.id_nota_fiscal, c.id_pdv), ' ') AS nr_sat,
       CASE WHEN CAST(:data_inicial AS date) >= DATE '2012-04-01' OR c.emissao_propria = 1
            THEN coalesce(nullif(btrim(c.chave_nfe), ''), ' ') ELSE ' ' END AS chv_cfe,
       CASE WHEN c.sem_valores THEN ' ' ELSE korva.efd_valor(c.desconto) END AS vl_desc,
       CASE WHEN c.sem_valores THEN ' ' ELSE korva.efd_valor(c.mercadorias) END AS vl_merc,
       CASE WHEN c.sem_valores THEN ' ' ELSE korva.efd_valor(c.despesas) END AS vl_out_da,
       CASE WHEN c.sem_valores THEN ' ' ELSE korva.efd_valor(c.icms) END AS vl_icms,
       CASE WHEN c.sem_valores THEN ' ' ELSE '0' END AS vl_pis_st,
       CASE WHEN c.sem_valores THEN ' ' ELSE '0' END AS vl_cofins_st,
       '#FIM#' AS delimitador_fim,
       c.id_nota_fiscal
  FROM campos c
 ORDER BY c.id_nota_fiscal
