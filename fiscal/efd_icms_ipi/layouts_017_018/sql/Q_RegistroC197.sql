-- Register C197: the adjustment lines of each C195 line (by its CHAVE_C195), the distinct union of, for
-- its note: the rate difference of input items of companies with GERAR_REGISTRO_C197 = 1 that have an
-- adjustment code (the item's DIFAL code, else the entry category's), in VL_ICMS when the company's
-- CONS_DIF_ALIQUOTA_C197 is 'I', in VL_OUTROS when 'O'; the FUNDERSUL of output items issued from
-- 01/03/2019 under "MS70000002"; when GERA_CREDITO_PRESUMIDO_C197 is 1, the presumed credit of input
-- and output items (outputs from 01/03/2019) by code and rate; for companies with GERAR_REGISTRO_C197
-- = 1 the relieved ICMS of input and output items (outputs from 01/03/2019) by code and rate; and the
-- CAT 66 adjustments of the line's observation by code, description and rate. A C195 line of a CAT 66
-- observation gets only its own adjustments. The run writes them after the first C195 line of a note
-- and after each CAT 66 one (the last-note marker). With separa_cat66 0 no observation is a CAT 66 one;
-- with desonerado_por_empresa 0 the relieved ICMS of output items is listed for every company.
WITH c195 AS (
  SELECT n.id_nota_fiscal,
         CAST(lpad(CAST(n.id_nota_fiscal AS varchar), 10, '0')
              || CASE WHEN l.observacao = 'Recolhimento da contribuição destinada ao FUNDERSUL' THEN 'MS70000002'
                      WHEN l.observacao LIKE '%Dif. Aliquota no vr de%' THEN 'MS70000001'
                      ELSE 'OUTROS' END
              || lpad(CAST(l.id_observacao_livro AS varchar), 10, '0') AS varchar) COLLATE "C" AS chave_c195,
         CASE WHEN CAST(:separa_cat66 AS integer) = 1
               AND EXISTS (SELECT 1 FROM korva_nfe.nota_fiscal_ajuste a
                            WHERE a.id_nota_fiscal = n.id_nota_fiscal AND a.tipo_ajuste = 'PC'
                              AND a.id_observacao_livro = l.id_observacao_livro)
              THEN l.id_observacao_livro ELSE 0 END AS id_observacao_fiscal_ajuste
    FROM korva_fis.temp_notas_c100 n
    JOIN korva_fis.observacao_livro l ON l.id_nota_fiscal = n.id_nota_fiscal
   WHERE n.cod_sit NOT IN ('02', '03', '04', '05')
     AND NOT (n.tipo_nota = 'S' AND coalesce(n.modelo, ' ') = '65')
     AND nullif(btrim(l.observacao), '') IS NOT NULL
), itens AS (
  SELECT i.*, e.gerar_registro_c197, e.cons_dif_aliquota_c197, c.codigo_ajuste_dif_aliquota
    FROM korva_fis.v_item_nota_efd i
    JOIN korva_fis.empresa e ON e.codigo_empresa = i.codigo_empresa
    LEFT JOIN korva_mat.categoria_nota_entrada c ON c.id_categoria_nota_entrada = i.id_categoria_nota_entrada
   WHERE i.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                      CAST(:escopo_empresas AS integer)))
   AND i.registro_efd = 'C100'
   AND i.data_periodo BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(i.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND i.id_nota_fiscal IN (SELECT id_nota_fiscal FROM c195)
), ajustes AS (
  SELECT i.id_nota_fiscal, coalesce(i.cod_ajuste_difal, i.codigo_ajuste_dif_aliquota) AS cod_aj,
         'DIFERENCIAL DE ALIQUOTA' AS descr, coalesce(i.codigo_produto, 'M' || i.codigo_material) AS cod_item,
         i.base_calculo_icms AS base, i.diferencial_aliquota_icms AS aliquota,
         CASE WHEN i.cons_dif_aliquota_c197 = 'I' THEN i.valor_icms_diferencial ELSE 0 END AS icms,
         CASE WHEN i.cons_dif_aliquota_c197 = 'O' THEN i.valor_icms_diferencial ELSE 0 END AS outros
    FROM itens i
   WHERE i.tipo_nota = 'E' AND i.gerar_registro_c197 = 1 AND i.diferencial_aliquota_icms > 0
     AND coalesce(i.cod_ajuste_difal, i.codigo_ajuste_dif_aliquota) IS NOT NULL
  UNION
  SELECT i.id_nota_fiscal, 'MS70000002', 'Recolhimento da contribuição destinada ao FUNDERSUL',
         coalesce(i.codigo_produto, 'M' || i.codigo_material), 0, 0, 0, i.valor_fundersul
    FROM itens i
   WHERE i.tipo_nota = 'S' AND i.valor_fundersul > 0 AND i.data_emissao >= DATE '2019-03-01'
  UNION
  SELECT i.id_nota_fiscal, i.cod_ajuste_credito_presumido, 'CRÉDITO PRESUMIDO', ' ', sum(i.base_credito_presumido),
         i.aliquota_credito_presumido, sum(i.valor_credito_presumido), 0
    FROM itens i
   WHERE CAST(:gera_credito_presumido_c197 AS integer) = 1
     AND i.valor_credito_presumido > 0 AND i.cod_ajuste_credito_presumido IS NOT NULL
     AND (i.tipo_nota = 'E' OR i.data_emissao >= DATE '2019-03-01')
   GROUP BY i.id_nota_fiscal, i.cod_ajuste_credito_presumido, i.aliquota_credito_presumido
  UNION
  SELECT i.id_nota_fiscal, i.cod_ajuste_icms_desonerado, 'ICMS DESONERADO', ' ', sum(i.base_desoneracao_icms),
         i.aliquota_desoneracao_icms, sum(i.valor_desoneracao_icms), 0
    FROM itens i
   WHERE (i.gerar_registro_c197 = 1 OR (CAST(:desonerado_por_empresa AS integer) = 0 AND i.tipo_nota = 'S'))
     AND i.valor_desoneracao_icms > 0 AND i.cod_ajuste_icms_desonerado IS NOT NULL
     AND (i.tipo_nota = 'E' OR i.data_emissao >= DATE '2019-03-01')
   GROUP BY i.id_nota_fiscal, i.cod_ajuste_icms_desonerado, i.aliquota_desoneracao_icms
), linhas AS (
  SELECT c.chave_c195, a.cod_aj, a.descr, a.cod_item, a.base, a.aliquota, a.icms, a.outros
    FROM c195 c
    JOIN ajustes a ON a.id_nota_fiscal = c.id_nota_fiscal
   WHERE c.id_observacao_fiscal_ajuste = 0
  UNION
  SELECT c.chave_c195, a.cod_ajuste, coalesce(a.decricao, ' '), ' ', sum(a.base_calculo_icms), a.aliquota_icms,
         sum(a.valor_icms), sum(a.outros_valores)
    FROM c195 c
    JOIN korva_nfe.nota_fiscal_ajuste a
      ON a.id_nota_fiscal = c.id_nota_fiscal AND a.tipo_ajuste = 'PC'
     AND a.id_observacao_livro = c.id_observacao_fiscal_ajuste
   WHERE c.id_observacao_fiscal_ajuste > 0
   GROUP BY c.chave_c195, a.cod_ajuste, a.decricao, a.aliquota_icms
)
SELECT 'C197' AS reg,
       l.cod_aj,
       substr(l.descr, 1, 255) AS descr_compl_aj,
       l.cod_item,
       korva.efd_valor(l.base) AS vl_bc_icms,
       korva.efd_valor(l.aliquota) AS aliq_icms,
       korva.efd_valor(l.icms) AS vl_icms,
       korva.efd_valor(l.outros) AS vl_outros,
       l.chave_c195
  FROM linhas l
 ORDER BY l.chave_c195, l.cod_aj, l.cod_item, l.aliquota
