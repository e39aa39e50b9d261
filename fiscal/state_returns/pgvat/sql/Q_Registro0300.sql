-- Register 0300: one line per item code, in the order of the codes, from the period's invoice lines of
-- the company group: input lines (as the participants), output lines of registers C100, C400, C500,
-- D100 and D500 not of situation '02', and the input lines of fixed assets with a CIAP entry in the
-- period not written off within it. Of an item code the first line stays (earliest document, then
-- line); its CFOP decides the transport and communication cases.
WITH empresas AS (
  SELECT g.codigo_empresa
    FROM korva_fis.empresa g, korva_fis.empresa e
   WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)
     AND btrim(g.cgc) = btrim(e.cgc)
     AND btrim(g.inscricao_estadual) = btrim(e.inscricao_estadual)
), linhas AS (
  SELECT coalesce(korva_fis.pgvat_codigo_item(n.codigo_produto), '99' || CAST(n.codigo_material AS varchar)) AS cod_merc,
         n.data_saida_entrada AS data, n.id_nota_fiscal, n.numero_item,
         n.codigo_produto, n.codigo_material, n.descricao, n.unidade, n.ncm, n.cfop
    FROM korva_fis.v_nota_entrada_icms n
   WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM empresas)
     AND n.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND n.registro_efd IN ('C100', 'C500', 'D100', 'D500')
     AND coalesce(n.cod_sit, '00') <> '02'
  UNION ALL
  SELECT korva_fis.pgvat_codigo_item(n.codigo_produto),
         n.data_emissao, n.id_nota_fiscal, n.numero_item,
         n.codigo_produto, n.codigo_material, n.descricao, n.unidade, n.ncm, n.cfop
    FROM korva_fis.v_nota_saida_icms n
   WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM empresas)
     AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND n.registro_efd IN ('C100', 'C400', 'C500', 'D100', 'D500')
     AND coalesce(n.cod_sit, '00') <> '02'
  UNION ALL
  SELECT coalesce(korva_fis.pgvat_codigo_item(n.codigo_produto), '99' || CAST(n.codigo_material AS varchar)),
         n.data_saida_entrada, n.id_nota_fiscal, n.numero_item,
         n.codigo_produto, n.codigo_material, n.descricao, n.unidade, n.ncm, n.cfop
    FROM korva_fis.bem b
    JOIN korva_fis.v_nota_entrada_icms n ON n.id_item_nota = b.sequencial_item_entrada
   WHERE b.codigo_empresa IN (SELECT codigo_empresa FROM empresas)
     AND (b.data_baixa IS NULL OR b.data_baixa > CAST(:data_final AS date))
     AND EXISTS (SELECT 1
                   FROM korva_fis.conta_corrente_ciap c
                  WHERE c.id_bem = b.id_bem
                    AND c.data_referencia BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date))
), primeiras AS (
  SELECT DISTINCT ON (l.cod_merc) l.*
    FROM linhas l
   WHERE l.cod_merc IS NOT NULL
   ORDER BY l.cod_merc, l.data, l.id_nota_fiscal, l.numero_item
), itens AS (
  SELECT p.cod_merc, p.cfop, p.codigo_material,
         coalesce(pr.descricao, m.nome, p.descricao) AS descricao,
         coalesce(pr.codigo_unidade_medida, m.codigo_unidade_medida, p.unidade) AS unidade,
         coalesce(nullif(btrim(m.tipo_item_efd), ''), CASE WHEN pr.codigo_produto IS NULL THEN '07' ELSE '04' END) AS tipo_item,
         coalesce(nullif(btrim(p.ncm), ''), nullif(btrim(pr.classificacao_fiscal), ''),
                  nullif(btrim(m.classificacao_fiscal), '')) AS ncm
    FROM primeiras p
    LEFT JOIN korva_mat.material m ON m.codigo_material = p.codigo_material
    LEFT JOIN LATERAL (SELECT x.*
                         FROM korva_ven.produto x
                        WHERE x.codigo_produto = p.codigo_produto
                           OR (x.codigo_material = p.codigo_material AND x.principal = 1)
                        ORDER BY CASE WHEN x.codigo_produto = p.codigo_produto THEN 0 ELSE 1 END
                        LIMIT 1) pr ON true
)
SELECT '0300' AS reg,
       i.cod_merc,
       CASE WHEN i.cfop IN (2356, 1356, 3356, 1306, 2306) THEN ''
            WHEN i.ncm IS NOT NULL
              THEN btrim(substr(lpad(regexp_replace(i.ncm, '[^0-9]', '', 'g'), 8, '0'), 1, 8))
            WHEN i.tipo_item NOT IN ('07', '08', '09', '10', '99')
              THEN coalesce(btrim('I' || CAST(i.codigo_material AS varchar)), btrim(korva.retira_acentos(i.descricao)), '')
            ELSE ''
       END AS cod_ncm,
       CASE WHEN i.cfop IN (2356, 1356, 3356) THEN 'SERVIÇO DE TRANSPORTE'
            WHEN i.cfop IN (1306, 2306) THEN 'SERVIÇO DE COMUNICAÇÃO'
            ELSE coalesce(btrim(substr(translate(korva.retira_acentos(i.descricao), E'\r\n\t', ''), 1, 250)), '')
       END AS descricao,
       CASE WHEN i.cfop IN (2356, 1356, 3356, 1306, 2306) THEN ''
            ELSE coalesce(btrim(substr(replace(i.unidade, ' ', ''), 1, 6)), '')
       END AS unidade
  FROM itens i
 ORDER BY i.cod_merc COLLATE "C"
