-- Register 5220: the lines of the notes of register 5200 not of a cancelled situation whose quantity
-- (truncated to three decimals) is above 0, in the order of register 5200 (chave), then of the lines.
WITH empresas AS (
  SELECT g.codigo_empresa
    FROM korva_fis.empresa g, korva_fis.empresa e
   WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)
     AND btrim(g.cgc) = btrim(e.cgc)
     AND btrim(g.inscricao_estadual) = btrim(e.inscricao_estadual)
), notas AS (
  SELECT n.id_nota_fiscal, min(n.data_emissao) AS data_emissao, min(n.documento) AS documento
    FROM korva_fis.v_nota_entrada_icms n
   WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM empresas)
     AND n.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND n.registro_efd IN ('C100', 'C500', 'D100', 'D500')
     AND coalesce(n.cod_sit, '00') <> '02'
   GROUP BY n.id_nota_fiscal
)
SELECT '5220' AS reg,
       lpad(CAST(i.cfop AS varchar), 4, '0') AS cfop,
       CASE WHEN i.cfop = 1604 THEN ''
            ELSE coalesce(korva_fis.pgvat_codigo_item(i.codigo_produto), '99' || CAST(i.codigo_material AS varchar), '')
       END AS cod_merc,
       CASE WHEN i.cfop IN (1306, 1356, 1604, 2306, 2356, 3356) THEN ''
            ELSE korva_fis.pgvat_quantidade(i.quantidade) END AS qtde_ent,
       korva_fis.pgvat_valor(i.valor_total_produtos) AS vl_ent,
       korva_fis.pgvat_valor(i.base_calculo_icms) AS vl_bc_icms,
       CASE WHEN i.cfop = 1604 THEN korva_fis.pgvat_valor(0) ELSE korva_fis.pgvat_valor(i.aliquota_icms) END AS aliq_icms,
       korva_fis.pgvat_chave_nota(n.data_emissao, n.documento, n.id_nota_fiscal) AS chave
  FROM notas n
  JOIN korva_fis.v_nota_entrada_icms i ON i.id_nota_fiscal = n.id_nota_fiscal
 WHERE coalesce(i.cod_sit, '00') NOT IN ('02', '03', '04', '05')
   AND trunc(coalesce(i.quantidade, 0), 3) > 0
 ORDER BY korva_fis.pgvat_chave_nota(n.data_emissao, n.documento, n.id_nota_fiscal) COLLATE "C", i.numero_item, i.id_item_nota
