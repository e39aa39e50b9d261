-- Register 5400: one line per output note of the company group issued in the period, of registers
-- C100, C500, D100 and D500 and not of situation '02', its amounts summed over its lines; ordered by
-- issue date and number (the column chave, which register 5440 follows).
WITH empresas AS (
  SELECT g.codigo_empresa
    FROM korva_fis.empresa g, korva_fis.empresa e
   WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)
     AND btrim(g.cgc) = btrim(e.cgc)
     AND btrim(g.inscricao_estadual) = btrim(e.inscricao_estadual)
), notas AS (
  SELECT n.id_nota_fiscal,
         min(n.data_emissao) AS data_emissao,
         min(n.modelo) AS modelo, min(n.serie) AS serie, min(n.documento) AS documento,
         min(n.id_entidade) AS id_entidade, min(n.cod_sit) AS cod_sit, min(n.emissao_propria) AS emissao_propria,
         min(n.chave_nfe) AS chave_nfe, min(n.valor_total_nota) AS valor_total,
         sum(coalesce(n.base_calculo_icms, 0)) AS base_calculo_icms, sum(coalesce(n.valor_icms, 0)) AS valor_icms
    FROM korva_fis.v_nota_saida_icms n
   WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM empresas)
     AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND n.registro_efd IN ('C100', 'C500', 'D100', 'D500')
     AND coalesce(n.cod_sit, '00') <> '02'
   GROUP BY n.id_nota_fiscal
), linhas AS (
  SELECT n.*,
         n.cod_sit IN ('02', '03', '04', '05') AS cancelada,
         korva_fis.pgvat_codigo_chave(n.modelo) AS codigo_chave
    FROM notas n
)
SELECT '5400' AS reg,
       CASE WHEN n.cancelada THEN ' ' ELSE to_char(n.data_emissao, 'DDMMYYYY') END AS dt_emissao,
       n.codigo_chave AS tip_doc,
       lpad(substr(replace(coalesce(n.serie, ''), ' ', ''), 1, 3), 3, ' ') AS ser,
       substr(n.documento, 1, 9) AS num_doc,
       CASE WHEN n.cancelada THEN ' ' ELSE coalesce(CAST(n.id_entidade AS varchar), ' ') END AS cod_remetente,
       CASE WHEN n.cancelada OR n.cod_sit = '08' THEN ' ' ELSE to_char(n.data_emissao, 'DDMMYYYY') END AS dt_s,
       CASE WHEN n.cancelada OR n.cod_sit = '08' THEN ' ' ELSE korva_fis.pgvat_valor(n.valor_total) END AS vl_doc,
       CASE WHEN n.cancelada OR n.cod_sit = '08' THEN ' ' ELSE korva_fis.pgvat_valor(n.base_calculo_icms) END AS vl_bc_icms,
       CASE WHEN n.cancelada OR n.cod_sit = '08' THEN ' ' ELSE korva_fis.pgvat_valor(n.valor_icms) END AS vl_icms,
       CASE WHEN n.codigo_chave = '31'
             AND (CAST(:data_inicial AS date) >= DATE '2012-04-01' OR n.emissao_propria = 1)
            THEN coalesce(n.chave_nfe, '') ELSE '' END AS chave_acesso,
       korva_fis.pgvat_chave_nota(n.data_emissao, n.documento, n.id_nota_fiscal) AS chave
  FROM linhas n
 ORDER BY korva_fis.pgvat_chave_nota(n.data_emissao, n.documento, n.id_nota_fiscal) COLLATE "C"
