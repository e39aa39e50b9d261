-- Record 75: one line per product code of the exit and entry items (not cancelled or denied) with
-- "Tipo 54, 75", those of record 54 among them; of the items of record 77 (cancelled notes too; nothing
-- in a GRF file); and, with the inventory flag, of the products in stock on the base date: every
-- product the file names. Ordered by the digits of the code as a number (a code without digits last).
-- The period of the line is the run's.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa),
     saidas AS (
       SELECT s.codigo_produto, max(s.descricao) AS descricao, max(s.ncm) AS ncm, max(s.unidade) AS unidade,
              max(s.aliquota_ipi) AS aliquota_ipi, max(s.aliquota_icms) AS aliquota_icms,
              max(s.aliquota_reducao_icms) AS aliquota_reducao_icms
         FROM korva_fis.v_nota_saida_icms s
        WHERE s.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND CAST(:saida AS text) = 'S'
          AND ((CAST(:tipo_54_75 AS integer) = 1 AND coalesce(s.situacao_nfe, 'A') NOT IN ('C', 'G')
                AND ((s.registro_75 = 1 AND s.tipo_registro_75 = 'I') OR (s.registro_54 = 1 AND s.tipo_registro_54 = 'I')))
               OR (s.registro_77 = 1 AND CAST(:registro_88_grf AS integer) = 0))
          AND s.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR s.uf = CAST(:uf AS text))
        GROUP BY s.codigo_produto),
     produtos AS (
       -- The description of the product or its material stands for all its exit items; the items'
       -- own only when neither has one.
       SELECT s.codigo_produto,
              coalesce(CASE WHEN coalesce(m.tipo_material, 'P') = 'M' THEN m.nome END, p.descricao_faturamento, s.descricao) AS descricao,
              s.ncm, s.unidade, s.aliquota_ipi, s.aliquota_icms, s.aliquota_reducao_icms, 0 AS base_calculo_icms_st
         FROM saidas s
         LEFT JOIN korva_ven.produto p ON p.codigo_produto = s.codigo_produto
         LEFT JOIN korva_mat.material m ON m.codigo_material = p.codigo_material
       UNION ALL
       SELECT e.codigo_produto, max(e.descricao), max(e.ncm), max(e.unidade), max(e.aliquota_ipi), max(e.aliquota_icms),
              max(e.aliquota_reducao_icms), sum(e.base_calculo_icms_st)
         FROM korva_fis.v_nota_entrada_icms e
        WHERE e.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
          AND CAST(:entrada AS text) = 'S'
          AND ((CAST(:tipo_54_75 AS integer) = 1 AND coalesce(e.situacao_nfe, 'A') NOT IN ('C', 'G')
                AND ((e.registro_75 = 1 AND e.tipo_registro_75 IN ('I', 'L', 'E', 'A'))
                     OR (e.registro_54 = 1 AND e.tipo_registro_54 IN ('I', 'L', 'E', 'A'))))
               OR (e.registro_77 = 1 AND CAST(:registro_88_grf AS integer) = 0))
          AND e.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
          AND (coalesce(CAST(:uf AS text), '') = '' OR e.uf = CAST(:uf AS text))
          AND (CAST(:registro_88_grf AS integer) = 0 OR e.registro_88_grf = 1)
        GROUP BY e.codigo_produto
       UNION ALL
       SELECT p.codigo_produto, p.descricao, p.classificacao_fiscal, p.codigo_unidade_medida, 0, 0, 0, 0
         FROM korva_ven.produto p
         JOIN korva_mat.material m ON m.codigo_material = p.codigo_material
        WHERE CAST(:registro_74 AS text) = 'S'
          AND EXISTS (SELECT 1 FROM grupo g
                       WHERE korva_mat.estoque_atual(p.codigo_material, CAST(:data_base AS date), g.codigo_empresa) > 0))
SELECT '75' AS tipo, codigo_produto, max(ncm) AS ncm, max(descricao) AS descricao, max(unidade) AS unidade,
       coalesce(max(aliquota_ipi), 0) AS aliquota_ipi, coalesce(max(aliquota_icms), 0) AS aliquota_icms,
       coalesce(max(aliquota_reducao_icms), 0) AS aliquota_reducao_icms,
       coalesce(sum(base_calculo_icms_st), 0) AS base_calculo_icms_st
  FROM produtos
 GROUP BY codigo_produto
 ORDER BY CAST(nullif(korva.so_numero(codigo_produto), '') AS numeric) NULLS LAST, codigo_produto COLLATE "C"
