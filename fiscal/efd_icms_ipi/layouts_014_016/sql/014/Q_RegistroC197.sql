-- Register C197: the adjustments of a note of C100, written under its first C195 line (by that line's
-- CHAVE_C195): the rate difference of the input items of companies with GERAR_REGISTRO_C197 = 1 whose
-- entry category has an adjustment code, in VL_ICMS when the company's CONS_DIF_ALIQUOTA_C197 is 'I',
-- in VL_OUTROS when 'O' (difal_c197 'E'; an older layout names the field, 'I' or 'O'); and, with
-- fundersul_c197 1, the FUNDERSUL of output items issued from 01/03/2019 under "MS70000002".
-- DESCR_COMPL_AJ a blank. The lines of every C195 line of the note are given; the run writes those of
-- the first.
WITH c195 AS (
  SELECT n.id_nota_fiscal,
         CAST(lpad(CAST(n.id_nota_fiscal AS varchar), 10, '0')
              || CASE WHEN l.observacao = 'Recolhimento da contribuição destinada ao FUNDERSUL' THEN 'MS70000002'
                      WHEN l.observacao LIKE '%Dif. Aliquota no vr de%' THEN 'MS70000001'
                      ELSE 'OUTROS' END
              || lpad(CAST(l.id_observacao_livro AS varchar), 10, '0') AS varchar) COLLATE "C" AS chave_c195
    FROM korva_fis.temp_notas_c100 n
    JOIN korva_fis.observacao_livro l ON l.id_nota_fiscal = n.id_nota_fiscal
   WHERE n.cod_sit NOT IN ('02', '03', '04', '05')
     AND NOT (n.tipo_nota = 'S' AND coalesce(n.modelo, ' ') = '65')
     AND nullif(btrim(l.observacao), '') IS NOT NULL
), itens AS (
  SELECT i.*, e.gerar_registro_c197, c.codigo_ajuste_dif_aliquota,
         CASE WHEN CAST(:difal_c197 AS varchar) = 'E' THEN e.cons_dif_aliquota_c197
              ELSE CAST(:difal_c197 AS varchar) END AS cons_dif_aliquota_c197
    FROM korva_fis.v_item_nota_efd i
    JOIN korva_fis.empresa e ON e.codigo_empresa = i.codigo_empresa
    LEFT JOIN korva_mat.categoria_nota_entrada c ON c.id_categoria_nota_entrada = i.id_categoria_nota_entrada
   WHERE i.id_nota_fiscal IN (SELECT id_nota_fiscal FROM c195)
     AND i.registro_efd = 'C100'
     AND coalesce(i.cod_sit, '00') NOT IN ('02', '03', '04', '05')
), ajustes AS (
  SELECT i.id_nota_fiscal, substr(i.codigo_ajuste_dif_aliquota, 1, 10) AS cod_aj,
         coalesce(i.codigo_produto, 'M' || i.codigo_material) AS cod_item,
         i.base_calculo_icms AS base, i.diferencial_aliquota_icms AS aliquota,
         CASE WHEN i.cons_dif_aliquota_c197 = 'I' THEN i.valor_icms_diferencial ELSE 0 END AS icms,
         CASE WHEN i.cons_dif_aliquota_c197 = 'O' THEN i.valor_icms_diferencial ELSE 0 END AS outros
    FROM itens i
   WHERE i.tipo_nota = 'E' AND i.gerar_registro_c197 = 1 AND i.diferencial_aliquota_icms > 0
     AND i.codigo_ajuste_dif_aliquota IS NOT NULL
  UNION
  SELECT i.id_nota_fiscal, 'MS70000002', coalesce(i.codigo_produto, 'M' || i.codigo_material), 0, 0,
         i.valor_fundersul, 0
    FROM itens i
   WHERE CAST(:fundersul_c197 AS integer) = 1
     AND i.tipo_nota = 'S' AND i.valor_fundersul > 0 AND i.data_emissao >= DATE '2019-03-01'
)
SELECT 'C197' AS reg, a.cod_aj, ' ' AS descr_compl_aj, a.cod_item,
       korva.efd_valor(a.base) AS vl_bc_icms, korva.efd_valor(a.aliquota) AS aliq_icms,
       korva.efd_valor(a.icms) AS vl_icms, korva.efd_valor(a.outros) AS vl_outros, c.chave_c195
  FROM c195 c
  JOIN ajustes a ON a.id_nota_fiscal = c.id_nota_fiscal
 ORDER BY c.chave_c195, a.cod_aj, a.cod_item, a.aliquota
