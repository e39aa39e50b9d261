-- Register D130: the freight records of an output transport note of models 08 and 8B: who pays (1 the
-- sender, 2 another), the route, the plate, the freight's values (VL_LIQ_FRT and VL_FRT both its total)
-- and the plate state; distinct rows.
SELECT *
  FROM (SELECT DISTINCT 'D130' AS reg,
               ' ' AS cod_part_consg,
               ' ' AS cod_part_red,
               CASE WHEN coalesce(f.codigo_pagador_frete, 0) = 0 THEN '1' ELSE '2' END AS ind_frt_red,
               coalesce(lpad(CAST(co.codigo_ibge AS varchar), 7, '0'), ' ') AS cod_mun_orig,
               coalesce(lpad(CAST(en.codigo_ibge AS varchar), 7, '0'), ' ') AS cod_mun_dest,
               coalesce(nullif(substr(btrim(f.placa), 1, 7), ''), ' ') AS veic_id,
               korva.efd_valor(coalesce(f.valor_frete, 0)) AS vl_liq_frt,
               korva.efd_valor(coalesce(f.valor_sec_cat, 0)) AS vl_sec_cat,
               korva.efd_valor(coalesce(f.valor_despacho, 0)) AS vl_desp,
               korva.efd_valor(coalesce(f.valor_pedagio, 0)) AS vl_pedg,
               korva.efd_valor(coalesce(f.valor_outros, 0)) AS vl_out,
               korva.efd_valor(coalesce(f.valor_frete, 0)) AS vl_frt,
               coalesce(f.uf_placa, ' ') AS uf_id,
               n.chave_d100
          FROM korva_fis.efd_notas_d100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                        CAST(:escopo_empresas AS integer)) n
          JOIN korva_pec.frete_ctrc f ON f.id_nota_fiscal = n.id_nota_fiscal
          LEFT JOIN korva_fin.cidade co ON co.codigo_cidade = f.id_cidade_coleta
          LEFT JOIN korva_fin.cidade en ON en.codigo_cidade = f.id_cidade_entrega
         WHERE n.tipo_nota = 'S' AND n.modelo IN ('08', '8B')) r
 ORDER BY chave_d100 COLLATE "C", 4, 5, 6, 7
