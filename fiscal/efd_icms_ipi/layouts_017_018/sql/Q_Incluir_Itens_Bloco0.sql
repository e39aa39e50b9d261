-- The item list of block 0 in the session's work table korva_nfe.temp_itens_bloco0: a row per item
-- line of a source of register 0200, with the item code the file gives it (the product code, else
-- "M" + the material code) and what the line says of it; lines that say the same of an item in the
-- same source are one row, numbered by the first of them (its readers take an item's first line by
-- source and line, its highest rate and sets of units and conversions, which such lines leave as
-- they are). Registers 0200, 0205 and 0220 read it, and
-- 0190 the units of the rows flagged lista_unidades. Sources (fonte):
--   1  input items of own-issued entry notes (origin 'FE') with a GIA code whose product is in scratch
--      key 10 and whose entry category has no DIPAM parameter of the company
--   2  input items of C100, C400, C500 and D500 entered in the period with the item flag; a cattle
--      item (id_especie) is the species' receiving material
--   3  output items of C100, C400, C500, D100 and D500 issued in the period with the item flag
--   4  when gera_bloco_1400 is 1, the items of register 1400: entries of origin 'FE' or 'ES' with a
--      GIA code from suppliers that are not producers of type 'A' or 'C', whose municipality (the rural
--      property's, else the note's) lies in the company's state; outgoing D100 notes with a CT-e
--      starting in the company's state or a freight record collected in it; coded with the
--      category's DIPAM item code when there is one
--   5  the items of the export invoices of register 1105: invoices whose bill-of-lading date (the
--      clearance date when the period's utiliza_data_averbacao_1100 is 1) lies in the period, their
--      containers' finished orders and those orders' output notes (cancelled ones only when the
--      period's considera_nota_cancelada_1100 is 1)
--   6  the entry items of the CIAP assets of the period (korva_fis.efd_bens_ciap)
--   7  the items of registers C197 and D197: input items of C100 and D100 with a rate difference and
--      its adjustment code or with relieved ICMS (companies that generate C197, respectively D197),
--      or with a presumed credit (periods with gera_registro_c197 1); output items of C100 and D100
--      issued from 01/03/2019 with a FUNDERSUL value, a presumed credit or relieved ICMS under the
--      same switches
--   8  the materials of scratch key 6 and 9 the main products of scratch key 10
-- Notes of the company group; situations '02' to '05' are left out of sources 1, 4, 6 and 7. A line
-- of several sources is one row, of the first of them (a DIPAM code is a row of its own). The
-- session's rows name it once per statement (the work table's view checks it). The species, the
-- entry category and the order category's DIPAM code are looked up only for the lines that need
-- them, so that the other lines pass through no join for them.
INSERT INTO korva_nfe.temp_itens_bloco0
       (sessao, fonte, cod_item, codigo_material, codigo_produto, descricao, ncm, unidade, aliquota_icms, gtin,
        id_item_nota, lista_unidades)
WITH empresa AS (
  SELECT e.uf, coalesce(e.gerar_registro_c197, 0) AS gera_c197, coalesce(e.gerar_registro_d197, 0) AS gera_d197
    FROM korva_fis.empresa e
   WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)
), grupo AS (
  SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                          CAST(:escopo_empresas AS integer)) AS codigo_empresa
), periodo AS (
  SELECT coalesce(a.utiliza_data_averbacao_1100, 0) AS data_averbacao,
         coalesce(a.considera_nota_cancelada_1100, 0) AS canceladas,
         coalesce(a.gera_registro_c197, 0) AS credito_presumido,
         CAST(:gera_bloco_1400 AS integer) AS gera_1400
    FROM korva_fis.apuracao_icms a
   WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
), chave10 AS (
  SELECT DISTINCT CAST(c.caracter AS varchar) AS codigo_produto
    FROM korva.clausula_in c
   WHERE c.chave = 10 AND c.caracter IS NOT NULL
), entradas AS NOT MATERIALIZED (
  SELECT v.id_item_nota, v.codigo_produto, v.descricao, v.ncm, v.unidade, v.aliquota_icms, v.gtin, d.codigo_ipm,
         coalesce(CASE WHEN v.id_especie IS NOT NULL
                       THEN (SELECT es.codigo_material_recebimento FROM korva_pec.especie es WHERE es.id_especie = v.id_especie)
                  END, v.codigo_material) AS material,
         coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
           AND nullif(btrim(v.codigo_gia), '') IS NOT NULL AND v.origem = 'FE' AND d.id_parametro_dipam IS NULL
           AND v.codigo_produto IN (SELECT codigo_produto FROM chave10) AS f1,
         v.registro_efd IN ('C100', 'C400', 'C500', 'D500') AND v.geraregistroitem = 1 AS f2,
         pe.gera_1400 = 1 AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
           AND nullif(btrim(v.codigo_gia), '') IS NOT NULL AND v.origem IN ('FE', 'ES')
           AND coalesce(pc.tipo_pessoa, ' ') NOT IN ('A', 'C')
           AND EXISTS (SELECT 1 FROM korva_fin.cidade ci
                        WHERE CAST(ci.codigo_ibge AS varchar) = btrim(coalesce(pr.codigo_municipio, v.codigo_municipio))
                          AND ci.uf = e.uf) AS f4,
         coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05') AND v.registro_efd IN ('C100', 'D100')
           AND ((CASE v.registro_efd WHEN 'C100' THEN e.gera_c197 ELSE e.gera_d197 END = 1
                 AND (v.diferencial_aliquota_icms > 0
                      AND coalesce(nullif(btrim(v.cod_ajuste_difal), ''),
                                   nullif(btrim((SELECT cat.codigo_ajuste_dif_aliquota
                                                   FROM korva_mat.categoria_nota_entrada cat
                                                  WHERE cat.id_categoria_nota_entrada = v.id_categoria_nota_entrada)), ''))
                        IS NOT NULL
                      OR v.valor_desoneracao_icms > 0))
                OR (pe.credito_presumido = 1 AND v.valor_credito_presumido > 0)) AS f7
    FROM korva_fis.v_nota_entrada_icms v
    JOIN empresa e ON true
    JOIN periodo pe ON true
    LEFT JOIN korva_fis.parametro_dipam d
      ON d.codigo_empresa = v.codigo_empresa AND d.id_categoria_nota_entrada = v.id_categoria_nota_entrada
    LEFT JOIN korva_pec.pecuarista pc ON pc.id_entidade = v.id_entidade
    LEFT JOIN korva_pec.propriedade_rural pr ON pr.id_propriedade_rural = v.id_propriedade_rural
   WHERE v.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND v.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
), saidas AS NOT MATERIALIZED (
  SELECT v.id_item_nota, v.codigo_produto, v.descricao, v.ncm, v.unidade, v.aliquota_icms, v.gtin,
         CASE WHEN v.id_categoria_pedido IS NOT NULL
              THEN (SELECT d.codigo_ipm FROM korva_fis.parametro_dipam d
                     WHERE d.codigo_empresa = v.codigo_empresa AND d.id_categoria_pedido = v.id_categoria_pedido)
         END AS codigo_ipm,
         coalesce(v.codigo_material, p.codigo_material) AS material,
         v.registro_efd IN ('C100', 'C400', 'C500', 'D100', 'D500') AND v.geraregistroitem = 1 AS f3,
         pe.gera_1400 = 1 AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05') AND v.registro_efd = 'D100'
           AND (EXISTS (SELECT 1 FROM korva_fis.cte c
                          JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade_inicio
                         WHERE c.id_nota_fiscal = v.id_nota_fiscal AND c.situacao <> 'C' AND ci.uf = e.uf)
                OR (v.geraregistroitem = 1
                    AND EXISTS (SELECT 1 FROM korva_pec.frete_ctrc fc
                                  JOIN korva_fin.cidade ci ON ci.codigo_cidade = fc.id_cidade_coleta
                                 WHERE fc.id_nota_fiscal = v.id_nota_fiscal AND ci.uf = e.uf))) AS f4,
         coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05') AND v.registro_efd IN ('C100', 'D100')
           AND v.data_emissao >= DATE '2019-03-01'
           AND (v.valor_fundersul > 0
                OR (pe.credito_presumido = 1 AND v.valor_credito_presumido > 0)
                OR (CASE v.registro_efd WHEN 'C100' THEN e.gera_c197 ELSE e.gera_d197 END = 1
                    AND v.valor_desoneracao_icms > 0)) AS f7
    FROM korva_fis.v_nota_saida_icms v
    JOIN empresa e ON true
    JOIN periodo pe ON true
    LEFT JOIN korva_ven.produto p ON p.codigo_produto = v.codigo_produto
   WHERE v.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND v.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
), linhas AS (
  SELECT CASE WHEN v.f1 THEN 1 WHEN v.f2 THEN 2 WHEN v.f4 AND v.codigo_ipm IS NULL THEN 4 ELSE 7 END AS fonte,
         coalesce(v.codigo_produto, 'M' || v.material) AS cod_item, v.material, v.codigo_produto, v.descricao,
         v.ncm, v.unidade, v.aliquota_icms, v.gtin, v.id_item_nota, v.f2 AS lista_unidades
    FROM entradas v
   WHERE v.f1 OR v.f2 OR (v.f4 AND v.codigo_ipm IS NULL) OR v.f7
  UNION ALL
  SELECT 4, v.codigo_ipm, v.material, v.codigo_produto, v.descricao, v.ncm, v.unidade, v.aliquota_icms, v.gtin,
         v.id_item_nota, false
    FROM entradas v
   WHERE CAST(:gera_bloco_1400 AS integer) = 1 AND v.f4 AND v.codigo_ipm IS NOT NULL
  UNION ALL
  SELECT CASE WHEN v.f3 THEN 3 WHEN v.f4 AND v.codigo_ipm IS NULL THEN 4 ELSE 7 END,
         coalesce(v.codigo_produto, 'M' || v.material), v.material, v.codigo_produto, v.descricao, v.ncm,
         v.unidade, v.aliquota_icms, v.gtin, v.id_item_nota, v.f3
    FROM saidas v
   WHERE v.f3 OR (v.f4 AND v.codigo_ipm IS NULL) OR v.f7
  UNION ALL
  SELECT 4, v.codigo_ipm, v.material, v.codigo_produto, v.descricao, v.ncm, v.unidade, v.aliquota_icms, v.gtin,
         v.id_item_nota, false
    FROM saidas v
   WHERE CAST(:gera_bloco_1400 AS integer) = 1 AND v.f4 AND v.codigo_ipm IS NOT NULL
  UNION ALL
  SELECT 5, coalesce(v.codigo_produto, 'M' || coalesce(v.codigo_material, p.codigo_material)),
         coalesce(v.codigo_material, p.codigo_material), v.codigo_produto, v.descricao, v.ncm, v.unidade,
         v.aliquota_icms, v.gtin, v.id_item_nota, false
    FROM korva_ven.invoice i
    JOIN periodo pe ON true
    JOIN korva_ven.container c ON c.id_invoice = i.id_invoice
    JOIN korva_ven.ordem_venda o ON o.id_ordem_venda = c.id_ordem_venda AND o.situacao = 'F'
    JOIN korva_mat.nota_saida ns ON ns.id_ordem_venda = o.id_ordem_venda
    JOIN korva_fis.v_nota_saida_icms v ON v.id_nota_fiscal = ns.id_nota_fiscal
    LEFT JOIN korva_ven.produto p ON p.codigo_produto = v.codigo_produto
   WHERE v.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND CASE WHEN pe.data_averbacao = 1 THEN i.data_averbacao_sd ELSE i.data_bl END
         BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND (pe.canceladas = 1 OR coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05'))
  UNION ALL
  SELECT 6, coalesce(v.codigo_produto, 'M' || coalesce(es.codigo_material_recebimento, v.codigo_material)),
         coalesce(es.codigo_material_recebimento, v.codigo_material), v.codigo_produto, v.descricao, v.ncm,
         v.unidade, v.aliquota_icms, v.gtin, v.id_item_nota, true
    FROM korva_fis.bem b
    JOIN korva_fis.v_nota_entrada_icms v ON v.id_item_nota = b.sequencial_item_entrada
    LEFT JOIN korva_pec.especie es ON es.id_especie = v.id_especie
   WHERE b.id_bem IN (SELECT korva_fis.efd_bens_ciap(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                                     CAST(:data_final AS date), CAST(:escopo_empresas AS integer)))
  UNION ALL
  SELECT 8, 'M' || m.codigo_material, m.codigo_material, NULL, NULL, NULL, NULL, NULL, NULL, NULL, false
    FROM korva_mat.material m
   WHERE m.codigo_material IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 6)
  UNION ALL
  SELECT 9, p.codigo_produto, p.codigo_material, p.codigo_produto, NULL, NULL, NULL, NULL, NULL, NULL, false
    FROM korva_ven.produto p
   WHERE p.codigo_produto IN (SELECT codigo_produto FROM chave10)
     AND p.principal = 1
)
SELECT (SELECT korva.sessao_banco()), l.fonte, l.cod_item, l.material, l.codigo_produto, l.descricao, l.ncm,
       l.unidade, l.aliquota_icms, l.gtin, min(l.id_item_nota), l.lista_unidades
  FROM linhas l
 WHERE l.cod_item IS NOT NULL
 GROUP BY l.fonte, l.cod_item, l.material, l.codigo_produto, l.descricao, l.ncm, l.unidade, l.aliquota_icms, l.gtin,
          l.lista_unidades
