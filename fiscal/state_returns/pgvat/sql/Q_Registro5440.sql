-- Register 5440: the lines of the notes of register 5400 not of a cancelled situation whose product
-- is its material's principal one or none, in the order of register 5400 (chave), then of the lines.
WITH empresas AS (
  SELECT g.codigo_empresa
    FROM korva_fis.empresa g, korva_fis.empresa e
   WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)
     AND btrim(g.cgc) = btrim(e.cgc)
     AND btrim(g.inscricao_estadual) = btrim(e.inscricao_estadual)
), notas AS (
  SELECT n.id_nota_fiscal, min(n.data_emissao) AS data_emissao, min(n.documento) AS documento
    FROM korva_fis.v_nota_saida_icms n
   WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM empresas)
     AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND n.registro_efd IN ('C100', 'C500', 'D100', 'D500')
     AND coalesce(n.cod_sit, '00') <> '02'
   GROUP BY n.id_nota_fiscal
)
SELECT '5440' AS reg,
       lpad(CAST(i.cfop AS varchar), 4, '0') AS cfop,
       coalesce(korva_fis.pgvat_codigo_item(i.codigo_produto), '') AS cod_merc,
       korva_fis.pgvat_quantidade(i.quantidade) AS qtde_sai,
       korva_fis.pgvat_valor(coalesce(i.valor_total_produtos, 0) + coalesce(i.valor_frete, 0)) AS vl_sai,
       korva_fis.pgvat_valor(i.base_calculo_icms) AS vl_bc_icms,
       korva_fis.pgvat_valor(i.aliquota_icms) AS aliq_icms,
       korva_fis.pgvat_valor(i.valor_icms) AS vl_icms,
       korva_fis.pgvat_chave_nota(n.data_emissao, n.documento, n.id_nota_fiscal) AS chave
  FROM notas n
  JOIN korva_fis.v_nota_saida_icms i ON i.id_nota_fiscal = n.id_nota_fiscal
  LEFT JOIN korva_ven.produto p ON p.codigo_produto = i.codigo_produto
 WHERE coalesce(i.cod_sit, '00') NOT IN ('02', '03', '04', '05')
   AND (p.codigo_produto IS NULL OR p.principal = 1)
 ORDER BY korva_fis.pgvat_chave_nota(n.data_emissao, n.documento, n.id_nota_fiscal) COLLATE "C", i.numero_item, i.id_item_nota
