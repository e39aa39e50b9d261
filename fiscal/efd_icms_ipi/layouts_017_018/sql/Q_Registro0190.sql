-- Register 0190: the units of measure the period's documents use, each with its description, by code.
-- The union of
--   the units of the item lines of the inputs (C100, C400, C500, D500) and outputs (C100, C400, C500,
--   D100, D500) with the item flag (the line's unit, else the product's, else the material's) and the
--   materials' own units (with unidade_do_material 1), and of the entry items of the CIAP assets (the rows of the item list
--   flagged lista_unidades, Q_Incluir_Itens_Bloco0);
--   with the inventory (enviar_inventario "S"): for ultimo_processamento "N" the units of the main
--   products in scratch key 10 and the materials in key 6 held in a warehouse of the company group at
--   the base date, of a family printed in the inventory, not of direct application and of a situation
--   other than `situacao`; for "S" the units of the saved inventory of the period and base date;
--   the units of the output CT-e of the period whose service starts in MT, neither document cancelled;
--   the units of scratch key 11.
-- Only units registered in korva_mat.unidade_medida are written.
WITH grupo AS (
  SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                          CAST(:escopo_empresas AS integer)) AS codigo_empresa
), linhas AS (
  SELECT l.*
    FROM korva_nfe.temp_itens_bloco0 l
   WHERE l.lista_unidades
), unidades AS (
  SELECT coalesce(nullif(btrim(l.unidade), ''), p.codigo_unidade_medida, m.codigo_unidade_medida) AS unidade
    FROM linhas l
    LEFT JOIN korva_ven.produto p ON p.codigo_produto = l.codigo_produto
    LEFT JOIN korva_mat.material m ON m.codigo_material = l.codigo_material
  UNION
  SELECT m.codigo_unidade_medida
    FROM korva_mat.material m
   WHERE m.codigo_material IN (SELECT codigo_material FROM linhas WHERE fonte <> 6)
     AND CAST(:unidade_do_material AS integer) = 1
  UNION
  SELECT m.codigo_unidade_medida
    FROM korva_mat.material m
    JOIN korva_mat.familia f ON f.codigo_familia = m.codigo_familia
   WHERE CAST(:enviar_inventario AS varchar) = 'S'
     AND CAST(:ultimo_processamento AS varchar) = 'N'
     AND ((m.tipo_material = 'P'
           AND EXISTS (SELECT 1 FROM korva_ven.produto p
                        WHERE p.codigo_material = m.codigo_material AND p.principal = 1
                          AND p.codigo_produto IN (SELECT c.caracter FROM korva.clausula_in c WHERE c.chave = 10)))
          OR (m.tipo_material = 'M'
              AND m.codigo_material IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 6)))
     AND f.imprime_inventario = 1
     AND m.aplicacao_direta = 0
     AND m.situacao <> CAST(:situacao AS varchar)
     AND EXISTS (SELECT 1
                   FROM korva_mat.almoxarifado a
                  WHERE a.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
                    AND korva_mat.estoque_atual_almoxarifado(m.codigo_material, a.id_almoxarifado,
                                                             CAST(:data_base AS timestamp)) > 0)
  UNION
  SELECT i.unid
    FROM korva_fis.inventario_efd i
   WHERE CAST(:enviar_inventario AS varchar) = 'S'
     AND CAST(:ultimo_processamento AS varchar) = 'S'
     AND i.empresa IN (SELECT CAST(codigo_empresa AS varchar) FROM grupo)
     AND i.data_inicial = CAST(:data_inicial AS date)
     AND i.data_final = CAST(:data_final AS date)
     AND i.data_base = CAST(:data_base AS date)
  UNION
  SELECT coalesce(nullif(btrim(v.unidade), ''), p.codigo_unidade_medida, m.codigo_unidade_medida)
    FROM korva_fis.v_nota_saida_icms v
    JOIN korva_fis.cte c ON c.id_nota_fiscal = v.id_nota_fiscal
    JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade_inicio
    LEFT JOIN korva_ven.produto p ON p.codigo_produto = v.codigo_produto
    LEFT JOIN korva_mat.material m ON m.codigo_material = coalesce(v.codigo_material, p.codigo_material)
   WHERE v.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND v.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND ci.uf = 'MT'
     AND coalesce(v.situacao_nfe, 'A') NOT IN ('C', 'G')
     AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND c.situacao <> 'C'
  UNION
  SELECT c.caracter
    FROM korva.clausula_in c
   WHERE c.chave = 11
)
SELECT '0190' AS reg,
       u.codigo_unidade_medida AS unid,
       u.descricao AS descr
  FROM korva_mat.unidade_medida u
 WHERE u.codigo_unidade_medida IN (SELECT btrim(unidade) FROM unidades)
 ORDER BY u.codigo_unidade_medida COLLATE "C"
