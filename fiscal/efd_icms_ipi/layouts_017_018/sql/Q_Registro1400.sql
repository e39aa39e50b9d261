-- Register 1400 (DIPAM), only when the period's gera_bloco_1400 is 1: the values per item,
-- municipality and unit of korva_fis.efd_valores_1400, ordered by item; transport notes only of
-- order categories with a DIPAM parameter when dipam_transporte is 1. The fifth column is the unit (listed in block 0 when
-- lista_unidade_medida is "S"), never written.
SELECT '1400' AS reg,
       v.cod_item_ipm AS cod_item_ipm,
       v.mun AS mun,
       korva.efd_valor(v.valor) AS valor,
       CASE WHEN CAST(:lista_unidade_medida AS varchar) = 'S' THEN v.unidade_medida END AS unidade_medida
  FROM korva_fis.efd_valores_1400(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                  CAST(:data_final AS date), CAST(:dipam_transporte AS integer),
                                  CAST(:escopo_empresas AS integer)) v
 WHERE CAST(:gera_bloco_1400 AS integer) = 1
 ORDER BY v.cod_item_ipm COLLATE "C", v.mun, v.unidade_medida COLLATE "C"
