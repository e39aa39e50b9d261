-- The CIAP register of the period (G110): one row when the company group has fixed assets with a
-- CIAP installment in the period that are not written off before it (korva_fis.efd_bens_ciap).
-- Block 0 opens it to decide whether registers 0300, 0305, 0500 and 0600 are written.
-- SALDO_IN_ICMS (the four ICMS values of the 'SI' and 'CI' lines) and SOM_PARC (every installment
-- passed) sum the G125 lines (korva_fis.efd_ciap_g125); both are empty when there is none.
-- VL_TRIB_EXP sums over the company group's outputs of the period (registers C100, C400, C500, D100
-- and D500, situations '02' to '05' left out) the ICMS base of the taxed lines that are not exports
-- and, for an export note, the note's total once; VL_TOTAL the lines' accounting value.
-- IND_PER_SAI their ratio rounded to 4 decimals and ICMS_APROP SOM_PARC times that ratio, rounded to
-- cents; both 0 when the outputs total zero. chave_g110 is the key of its G125 lines.
WITH grupo AS (
  SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                          CAST(:escopo_empresas AS integer)) AS codigo_empresa
), g125 AS (
  SELECT *
    FROM korva_fis.efd_ciap_g125(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                 CAST(:data_final AS date), CAST(:escopo_empresas AS integer))
), saidas AS NOT MATERIALIZED (
  SELECT v.*
    FROM korva_fis.v_nota_saida_icms v
   WHERE v.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND v.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(v.registro_efd, 'C100') IN ('C100', 'C400', 'C500', 'D100', 'D500')
     AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
), linhas AS (
  -- One pass over the lines, without numbering them: the notes with an export line are listed, and
  -- their first lines read by note below.
  SELECT coalesce(sum(CASE WHEN coalesce(s.sub_operacao, ' ') = 'exp' THEN 0
                           WHEN s.valor_icms > 0 THEN s.base_calculo_icms
                           ELSE 0 END), 0) AS tributado,
         coalesce(sum(s.valor_contabil), 0) AS vl_total,
         array_agg(DISTINCT s.id_nota_fiscal) FILTER (WHERE coalesce(s.sub_operacao, ' ') = 'exp') AS notas_exp
    FROM saidas s
), exportacoes AS (
  SELECT coalesce(sum(coalesce(p.valor_total_nota, 0)), 0) AS total
    FROM linhas l
   CROSS JOIN LATERAL unnest(l.notas_exp) AS x(id_nota_fiscal)
   CROSS JOIN LATERAL (SELECT s.sub_operacao, s.valor_total_nota
                         FROM saidas s
                        WHERE s.id_nota_fiscal = x.id_nota_fiscal
                        ORDER BY s.numero_item, s.id_item_nota
                        LIMIT 1) p
   WHERE coalesce(p.sub_operacao, ' ') = 'exp'
), totais AS (
  SELECT l.tributado + e.total AS vl_trib_exp, l.vl_total
    FROM linhas l CROSS JOIN exportacoes e
), saldos AS (
  SELECT sum(CASE WHEN g.tipo_mov IN ('SI', 'CI')
                  THEN g.vl_imob_icms_op + g.vl_imob_icms_st + g.vl_imob_icms_frt + g.vl_imob_icms_dif END)
           AS saldo_in_icms,
         sum(g.vl_parc_pass) AS som_parc,
         count(*) AS linhas
    FROM g125 g
), indice AS (
  SELECT t.*, s.*,
         CASE WHEN t.vl_total = 0 THEN 0 ELSE round(t.vl_trib_exp / t.vl_total, 4) END AS ind_per_sai
    FROM totais t CROSS JOIN saldos s
)
SELECT 'G110' AS reg,
       to_char(CAST(:data_inicial AS date), 'DDMMYYYY') AS dt_ini,
       to_char(CAST(:data_final AS date), 'DDMMYYYY') AS dt_fin,
       CASE WHEN i.linhas = 0 THEN ' '
            ELSE replace(to_char(trunc(coalesce(i.saldo_in_icms, 0), 2), 'FM9999999999999990.00'), '.', ',') END
         AS saldo_in_icms,
       CASE WHEN i.linhas = 0 THEN ' '
            ELSE replace(to_char(trunc(coalesce(i.som_parc, 0), 2), 'FM9999999999999990.00'), '.', ',') END AS som_parc,
       replace(to_char(trunc(i.vl_trib_exp, 2), 'FM9999999999999990.00'), '.', ',') AS vl_trib_exp,
       replace(to_char(trunc(i.vl_total, 2), 'FM9999999999999990.00'), '.', ',') AS vl_total,
       replace(to_char(i.ind_per_sai, 'FM9999999990.0000'), '.', ',') AS ind_per_sai,
       replace(to_char(round(coalesce(i.som_parc, 0) * i.ind_per_sai, 2), 'FM9999999999999990.00'), '.', ',')
         AS icms_aprop,
       '0,00' AS som_icms_oc,
       1 AS chave_g110
  FROM indice i
 WHERE EXISTS (SELECT 1
                 FROM korva_fis.efd_bens_ciap(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                              CAST(:data_final AS date), CAST(:escopo_empresas AS integer)))
