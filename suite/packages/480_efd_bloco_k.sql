-- The stock balance and the production rows that block K of the EFD ICMS/IPI file reads. The
-- functions of the production and consumption rows take escopo last: the companies whose lines they
-- read, as pkg_apuracao_icms.empresas_grupo's second argument (the file's run value escopo_empresas).
--
-- pkg_saldo_estoque.ppl_saldo_estoque_atual(codigo_empresa, id_almoxarifado, codigo_material, data):
--   the balance of a material in a warehouse of the company after that day (the latest row of
--   korva_mat.estoque on or before it): quantidade, and peso the same balance in the material's own
--   unit (a 'KG' material is kept by weight). No row: 0 and 0. The keys are also compared as integers,
--   so that the balance is found through the stock's key, not by reading every balance.
--
-- korva_pcp.producao_bloco_k(data_inicial, data_final, codigo_empresa, registro, tipo_agrupamento):
--   the production rows of the period for one of the registers 'K230' (own production), 'K260'
--   (reprocessing) and 'K290' (joint production, K290 and K291), from three sources: the entry batches
--   of the production tables, the product account entries tied to items of production tables (products
--   whose production is posted on the product account), and the carcasses of closed slaughter batches
--   (matched to the first slaughter table of that day and line). Only lines of the companies of escopo
--   that are not processed by other firms (tipo_processo 'B').
--   inicio and fim: the table's programming and closing days; fim empty when after the period end;
--   for 'K230' only, inicio kept within the period and fim not before its start. agrupamento: inicio
--   as YYYYMM (tipo 0), YYYYMMDD (1) or the table id (2); cod_doc_op: the family's cost order (1 when
--   none), '-' and agrupamento. sobra: the leftovers of the product started that day (batches with
--   deboning weighings under a yield-and-leftover parameter of origin 'P', of groups of yield basis
--   'P'), carried by the first row of that product and day.

CREATE OR REPLACE FUNCTION pkg_saldo_estoque.ppl_saldo_estoque_atual(
    p_codigo_empresa numeric, p_id_almoxarifado numeric, p_codigo_material numeric, p_data timestamp)
  RETURNS TABLE (quantidade numeric, peso numeric)
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce(s.quantidade, 0), coalesce(s.quantidade, 0)
      FROM (SELECT 1) um
      LEFT JOIN LATERAL (SELECT e.quantidade
                           FROM korva_mat.estoque e
                           JOIN korva_mat.almoxarifado a ON a.id_almoxarifado = e.id_almoxarifado
                          WHERE e.codigo_material = CAST(p_codigo_material AS integer)
                            AND e.id_almoxarifado = CAST(p_id_almoxarifado AS integer)
                            AND e.codigo_material = p_codigo_material
                            AND e.id_almoxarifado = p_id_almoxarifado
                            AND a.codigo_empresa = p_codigo_empresa
                            AND e.data <= CAST(p_data AS date)
                          ORDER BY e.data DESC
                          LIMIT 1) s ON true
  $$;

DROP FUNCTION IF EXISTS korva_pcp.producao_bloco_k(date, date, numeric, text, numeric);
CREATE OR REPLACE FUNCTION korva_pcp.producao_bloco_k(
    p_data_inicial date, p_data_final date, p_codigo_empresa numeric, p_registro text, p_tipo_agrupamento numeric,
    p_escopo numeric)
  RETURNS TABLE (id_tabela_pcp integer, codigo_produto varchar, tipo_processo char(1), ordem_custo integer,
                 inicio date, fim date, agrupamento varchar, cod_doc_op varchar, quantidade numeric, sobra numeric)
  LANGUAGE sql STABLE
  AS $$
    WITH grupo_empresas AS (
      SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo) AS codigo_empresa),
    tabelas AS (
      SELECT t.id_tabela_pcp, t.id_linha_producao, coalesce(l.tipo_processo, 'P') AS tipo_processo,
             coalesce(f.ordem_custo, 1) AS ordem_custo, t.data_programacao AS inicio,
             CASE WHEN CAST(t.data_encerramento AS date) > p_data_final THEN NULL
                  ELSE CAST(t.data_encerramento AS date) END AS fim,
             t.operacao, t.origem
        FROM korva_pcp.tabela_pcp t
        JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
        JOIN grupo_empresas ge ON ge.codigo_empresa = l.codigo_empresa
        LEFT JOIN korva_pcp.familia f ON f.id_familia = t.id_familia
       WHERE coalesce(l.tipo_processo, 'P') <> 'B'
         AND coalesce(t.producao_conjunta, 0) = CASE p_registro WHEN 'K290' THEN 1 ELSE 0 END),
    operacao AS (SELECT CASE p_registro WHEN 'K260' THEN 'R' ELSE 'P' END AS codigo),
    fontes AS (
      -- Entry batches.
      SELECT t.id_tabela_pcp, le.codigo_produto, t.tipo_processo, t.ordem_custo, t.inicio, t.fim,
             CASE WHEN p.codigo_unidade_medida = 'KG' THEN le.peso ELSE le.quantidade END AS quantidade
        FROM korva_pcp.lote_entrada le
        JOIN tabelas t ON t.id_tabela_pcp = le.id_tabela_pcp
        JOIN korva_ven.produto p ON p.codigo_produto = le.codigo_produto
       WHERE CAST(le.data_producao AS date) BETWEEN p_data_inicial AND p_data_final
         AND coalesce(t.operacao, 'P') <> 'C'
         AND coalesce(p.movimentacao_producao, ' ') <> 'M'
         AND le.tipo_movimento = CASE p_registro WHEN 'K260' THEN 'REP' ELSE 'PRD' END
      UNION ALL
      -- Product account entries.
      SELECT t.id_tabela_pcp, c.codigo_produto, t.tipo_processo, t.ordem_custo, t.inicio, t.fim,
             CASE WHEN p.codigo_unidade_medida = 'KG' THEN c.quantidade_1 ELSE c.quantidade_2 END
        FROM korva_ven.conta_corrente_produto c
        JOIN korva_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = c.id_item_tabela_pcp
        JOIN tabelas t ON t.id_tabela_pcp = i.id_tabela_pcp
        JOIN korva_ven.produto p ON p.codigo_produto = c.codigo_produto
       WHERE CAST(c.data AS date) BETWEEN p_data_inicial AND p_data_final
         AND p.movimentacao_producao = 'M'
         AND t.operacao = (SELECT codigo FROM operacao)
      UNION ALL
      -- Carcasses of closed slaughter batches.
      SELECT t.id_tabela_pcp, p.codigo_produto, t.tipo_processo,
             coalesce((SELECT f.ordem_custo
                         FROM korva_pcp.grupo g JOIN korva_pcp.familia f ON f.id_familia = g.id_familia
                        WHERE g.id_grupo = p.id_grupo), 1),
             t.inicio, t.fim,
             CASE WHEN p.codigo_unidade_medida = 'KG' THEN cp.peso_1 + cp.peso_2 ELSE 1 END
        FROM korva_pec.carcaca_pesagem cp
        JOIN korva_pec.lote_abate la ON la.id_lote_abate = cp.id_lote_abate
        JOIN korva_pec.especie_gado eg ON eg.id_especie_gado = la.id_especie_gado
        JOIN korva_ven.produto p ON p.codigo_produto = eg.codigo_produto
        JOIN tabelas t ON t.id_tabela_pcp =
             (SELECT min(t2.id_tabela_pcp) FROM tabelas t2
               WHERE t2.id_linha_producao = la.id_linha_producao
                 AND t2.inicio = CAST(cp.data_pesagem AS date)
                 AND t2.origem = 'M'
                 AND t2.operacao = (SELECT codigo FROM operacao))
       WHERE la.data_fechamento IS NOT NULL AND la.usuario_fechamento IS NOT NULL
         AND CAST(cp.data_pesagem AS date) BETWEEN p_data_inicial AND p_data_final),
    sobras AS (
      SELECT le.codigo_produto, t.inicio,
             sum(CASE WHEN p.codigo_unidade_medida = 'KG' THEN le.peso ELSE le.quantidade END) AS sobra
        FROM korva_pcp.lote_entrada le
        JOIN tabelas t ON t.id_tabela_pcp = le.id_tabela_pcp
        JOIN korva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
        JOIN korva_ven.produto p ON p.codigo_produto = le.codigo_produto
        JOIN korva_pcp.grupo g ON g.id_grupo = p.id_grupo
       WHERE pl.origem = 'P' AND pl.rendimento = 1 AND pl.sobra_producao = 1
         AND g.base_rendimento = 'P'
         AND t.operacao = (SELECT codigo FROM operacao)
         AND t.inicio BETWEEN p_data_inicial AND p_data_final
         AND EXISTS (SELECT 1 FROM korva_pec.pesagem_desossa pd WHERE pd.id_lote_entrada = le.id_lote_entrada)
       GROUP BY le.codigo_produto, t.inicio),
    linhas AS (
      SELECT f.*,
             CASE WHEN row_number() OVER (PARTITION BY f.codigo_produto, f.inicio ORDER BY f.id_tabela_pcp) = 1
                  THEN coalesce(s.sobra, 0) ELSE 0 END AS sobra
        FROM fontes f
        LEFT JOIN sobras s ON s.codigo_produto = f.codigo_produto AND s.inicio = f.inicio),
    datas AS (
      SELECT l.id_tabela_pcp, l.codigo_produto, l.tipo_processo, l.ordem_custo,
             CASE WHEN p_registro = 'K230' THEN greatest(least(l.inicio, p_data_final), p_data_inicial)
                  ELSE l.inicio END AS inicio,
             CASE WHEN p_registro = 'K230' AND l.fim < p_data_inicial THEN p_data_inicial ELSE l.fim END AS fim,
             l.quantidade, l.sobra
        FROM linhas l)
    SELECT d.id_tabela_pcp, CAST(d.codigo_produto AS varchar), CAST(d.tipo_processo AS char(1)), d.ordem_custo,
           d.inicio, d.fim, CAST(a.agrupamento AS varchar),
           CAST(CAST(d.ordem_custo AS varchar) || '-' || a.agrupamento AS varchar),
           d.quantidade, d.sobra
      FROM datas d
      CROSS JOIN LATERAL (SELECT CASE CAST(p_tipo_agrupamento AS integer)
                                   WHEN 0 THEN to_char(d.inicio, 'YYYYMM')
                                   WHEN 1 THEN to_char(d.inicio, 'YYYYMMDD')
                                   ELSE CAST(d.id_tabela_pcp AS varchar) END AS agrupamento) a
  $$;

DROP FUNCTION IF EXISTS korva_fis.efd_grupo_empresas(numeric);

-- The consumption of a produced item within two days, for K235 (p_conjunta 0, any table), K265 (one
-- table: p_id_tabela_pcp) and K292 (joint tables). Each returns the consumed item, its quantity and
-- the latest day of that consumption.
--
-- korva_pcp.consumo_desossa_bloco_k: the deboning weighings on tables of the company group's lines,
--   of the raw materials of the produced item's group, leaving out weighings of leftover batches and
--   the produced item itself; p_peso_produzido shared among the weighed products in proportion to their
--   weights (6 decimals); with p_peso_produzido null the weighed weights themselves.
DROP FUNCTION IF EXISTS korva_pcp.consumo_desossa_bloco_k(date, date, numeric, varchar, numeric, numeric, numeric);
CREATE OR REPLACE FUNCTION korva_pcp.consumo_desossa_bloco_k(
    p_data_inicial date, p_data_final date, p_codigo_empresa numeric, p_codigo_produto varchar,
    p_peso_produzido numeric, p_conjunta numeric, p_id_tabela_pcp numeric, p_escopo numeric)
  RETURNS TABLE (codigo_produto varchar, quantidade numeric, data date)
  LANGUAGE sql STABLE
  AS $$
    WITH pesagens AS (
      SELECT pd.codigo_produto, sum(pd.peso) AS peso, max(CAST(pd.data_pesagem AS date)) AS data
        FROM korva_pec.pesagem_desossa pd
        JOIN korva_pcp.tabela_pcp t ON t.id_tabela_pcp = pd.id_tabela_pcp
        JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
        LEFT JOIN korva_pcp.lote_entrada le ON le.id_lote_entrada = pd.id_lote_entrada
        LEFT JOIN korva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
       WHERE CAST(pd.data_pesagem AS date) BETWEEN p_data_inicial AND p_data_final
         AND coalesce(t.producao_conjunta, 0) = p_conjunta
         AND (p_id_tabela_pcp IS NULL OR t.id_tabela_pcp = p_id_tabela_pcp)
         AND l.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
         AND coalesce(pl.sobra_producao, 0) = 0
         AND pd.codigo_produto <> p_codigo_produto
         AND pd.codigo_produto IN (SELECT gm.codigo_produto
                                     FROM korva_ven.produto pp
                                     JOIN korva_pcp.grupo_materia_prima gm ON gm.id_grupo = pp.id_grupo
                                    WHERE pp.codigo_produto = p_codigo_produto)
       GROUP BY pd.codigo_produto)
    SELECT CAST(p.codigo_produto AS varchar),
           CASE WHEN p_peso_produzido IS NULL THEN p.peso
                ELSE round(p_peso_produzido * p.peso / nullif(sum(p.peso) OVER (), 0), 6) END,
           p.data
      FROM pesagens p
  $$;

-- korva_pcp.consumo_tendal_bloco_k: the hanging quarters made into batches of the produced item
--   within the days: the species' product, the batches' weight.
CREATE OR REPLACE FUNCTION korva_pcp.consumo_tendal_bloco_k(
    p_data_inicial date, p_data_final date, p_codigo_produto varchar, p_conjunta numeric, p_id_tabela_pcp numeric)
  RETURNS TABLE (codigo_produto varchar, quantidade numeric, data date)
  LANGUAGE sql STABLE
  AS $$
    SELECT CAST(eg.codigo_produto AS varchar), sum(le.peso), max(CAST(le.data_producao AS date))
      FROM korva_pcp.quarteio q
      JOIN korva_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada
      JOIN korva_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp
      JOIN korva_pec.especie_gado eg ON eg.id_especie_gado = q.id_especie_gado
     WHERE le.codigo_produto = p_codigo_produto
       AND CAST(le.data_producao AS date) BETWEEN p_data_inicial AND p_data_final
       AND coalesce(t.producao_conjunta, 0) = p_conjunta
       AND (p_id_tabela_pcp IS NULL OR t.id_tabela_pcp = p_id_tabela_pcp)
       AND eg.codigo_produto IS NOT NULL
     GROUP BY eg.codigo_produto
  $$;

-- korva_pcp.consumo_miudos_bloco_k: offal by slaughter yield. Per received-animal product among the
--   raw materials of the produced item's group: the carcasses slaughtered within the days on the
--   company group's lines, times p_peso_produzido, divided by the weight produced within the days by
--   the products of that group (batches under yield parameters of origin 'M' on tables neither joint
--   nor cancelled, product weighings under such parameters on the company group's lines, manual stock
--   entries posted on product account entries of items of slaughter tables (origem 'M') in the
--   company group's warehouses, and the two weights of each carcass); the date the latest of them.
DROP FUNCTION IF EXISTS korva_pcp.consumo_miudos_bloco_k(date, date, numeric, varchar, numeric);
CREATE OR REPLACE FUNCTION korva_pcp.consumo_miudos_bloco_k(
    p_data_inicial date, p_data_final date, p_codigo_empresa numeric, p_codigo_produto varchar,
    p_peso_produzido numeric, p_escopo numeric)
  RETURNS TABLE (codigo_produto varchar, quantidade numeric, data date)
  LANGUAGE sql STABLE
  AS $$
    WITH grupo AS (SELECT p.id_grupo FROM korva_ven.produto p WHERE p.codigo_produto = p_codigo_produto),
    carcacas AS (
      SELECT eg.codigo_produto_recebimento AS recebido, count(*) AS quantas,
             sum(cp.peso_1 + cp.peso_2) AS peso, max(CAST(cp.data_pesagem AS date)) AS data
        FROM korva_pec.carcaca_pesagem cp
        JOIN korva_pec.lote_abate la ON la.id_lote_abate = cp.id_lote_abate
        JOIN korva_pec.especie_gado eg ON eg.id_especie_gado = la.id_especie_gado
        JOIN korva_pcp.linha_producao l ON l.id_linha_producao = la.id_linha_producao
       WHERE CAST(cp.data_pesagem AS date) BETWEEN p_data_inicial AND p_data_final
         AND l.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
       GROUP BY eg.codigo_produto_recebimento),
    pesados AS (  -- entry batches, product weighings and manual stock entries
      SELECT sum(le.peso) AS peso, max(CAST(le.data_producao AS date)) AS data
        FROM korva_pcp.lote_entrada le
        JOIN korva_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
        JOIN korva_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp
        JOIN korva_ven.produto p ON p.codigo_produto = le.codigo_produto
       WHERE pl.origem = 'M' AND pl.rendimento = 1
         AND coalesce(t.producao_conjunta, 0) = 0 AND coalesce(t.operacao, 'P') <> 'C'
         AND p.id_grupo = (SELECT id_grupo FROM grupo)
         AND CAST(le.data_producao AS date) BETWEEN p_data_inicial AND p_data_final
      UNION ALL
      SELECT sum(pp.peso), max(CAST(pp.data_pesagem AS date))
        FROM korva_pcp.pesagem_produto pp
        JOIN korva_pcp.parametro_lote pl ON pl.id_parametro_lote = pp.id_parametro_lote
        JOIN korva_pcp.linha_producao l ON l.id_linha_producao = pp.id_linha_producao
        JOIN korva_ven.produto p ON p.codigo_produto = pp.codigo_produto
       WHERE pl.origem = 'M' AND pl.rendimento = 1
         AND p.id_grupo = (SELECT id_grupo FROM grupo)
         AND l.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
         AND CAST(pp.data_pesagem AS date) BETWEEN p_data_inicial AND p_data_final
      UNION ALL
      SELECT sum(ce.quantidade), max(CAST(ce.data_saldo AS date))
        FROM korva_mat.v_conta_corrente_estoque ce
        JOIN korva_mat.almoxarifado a ON a.id_almoxarifado = ce.id_almoxarifado
        JOIN korva_ven.conta_corrente_produto c ON c.id_conta_corrente_produto = ce.id_conta_corrente_produto
        JOIN korva_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = c.id_item_tabela_pcp
        JOIN korva_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp
        JOIN korva_ven.produto p ON p.codigo_produto = c.codigo_produto
       WHERE ce.operacao = 'E'
         AND t.origem = 'M'
         AND p.id_grupo = (SELECT id_grupo FROM grupo)
         AND a.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
         AND CAST(ce.data_saldo AS date) BETWEEN p_data_inicial AND p_data_final),
    total AS (SELECT coalesce((SELECT sum(peso) FROM pesados), 0) + coalesce((SELECT sum(peso) FROM carcacas), 0) AS peso)
    SELECT CAST(c.recebido AS varchar),
           round(c.quantas * p_peso_produzido / (SELECT peso FROM total), 6),
           greatest(c.data, (SELECT max(data) FROM pesados))
      FROM carcacas c
     WHERE c.recebido IN (SELECT gm.codigo_produto FROM korva_pcp.grupo_materia_prima gm
                           WHERE gm.id_grupo = (SELECT id_grupo FROM grupo))
       AND (SELECT peso FROM total) > 0
  $$;

-- korva_pcp.consumo_insumos_bloco_k: the materials requisitioned for the produced item (any item
--   when p_codigo_produto is null) on production tables, served within the days from the company
--   group's warehouses; only positive sums.
DROP FUNCTION IF EXISTS korva_pcp.consumo_insumos_bloco_k(date, date, numeric, varchar, numeric, numeric);
CREATE OR REPLACE FUNCTION korva_pcp.consumo_insumos_bloco_k(
    p_data_inicial date, p_data_final date, p_codigo_empresa numeric, p_codigo_produto varchar,
    p_conjunta numeric, p_id_tabela_pcp numeric, p_escopo numeric)
  RETURNS TABLE (codigo_material integer, quantidade numeric, data date)
  LANGUAGE sql STABLE
  AS $$
    SELECT ir.codigo_material, sum(ir.quantidade), max(CAST(r.data_atendimento AS date))
      FROM korva_mat.requisicao r
      JOIN korva_mat.item_requisicao ir ON ir.id_requisicao = r.id_requisicao
      JOIN korva_pcp.tabela_pcp t ON t.id_tabela_pcp = r.id_tabela_pcp
      JOIN korva_mat.almoxarifado a ON a.id_almoxarifado = r.id_almoxarifado
     WHERE (p_codigo_produto IS NULL OR r.codigo_produto = p_codigo_produto)
       AND CAST(r.data_atendimento AS date) BETWEEN p_data_inicial AND p_data_final
       AND coalesce(t.producao_conjunta, 0) = p_conjunta
       AND (p_id_tabela_pcp IS NULL OR t.id_tabela_pcp = p_id_tabela_pcp)
       AND a.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
     GROUP BY ir.codigo_material
    HAVING sum(ir.quantidade) > 0
  $$;

-- korva_pcp.producao_terceiros_bloco_k(data_inicial, data_final, codigo_empresa, conjunta): production
--   by other firms (tables of lines of tipo_processo 'B' of the company group, closed within the
--   period, joint or not): per table, closing day and product, the produced quantity (entry batches,
--   weight for 'KG' products, and product account entries), for products whose production is posted on
--   the product account or tables of origin 'B'.
DROP FUNCTION IF EXISTS korva_pcp.producao_terceiros_bloco_k(date, date, numeric, numeric);
CREATE OR REPLACE FUNCTION korva_pcp.producao_terceiros_bloco_k(
    p_data_inicial date, p_data_final date, p_codigo_empresa numeric, p_conjunta numeric, p_escopo numeric)
  RETURNS TABLE (id_tabela_pcp integer, data_encerramento date, codigo_produto varchar, quantidade numeric)
  LANGUAGE sql STABLE
  AS $$
    WITH tabelas AS (
      SELECT t.id_tabela_pcp, CAST(t.data_encerramento AS date) AS data_encerramento, t.origem
        FROM korva_pcp.tabela_pcp t
        JOIN korva_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
       WHERE l.tipo_processo = 'B'
         AND coalesce(t.producao_conjunta, 0) = p_conjunta
         AND coalesce(t.operacao, 'P') <> 'C'
         AND CAST(t.data_encerramento AS date) BETWEEN p_data_inicial AND p_data_final
         AND l.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))),
    producao AS (
      SELECT le.id_tabela_pcp, le.codigo_produto,
             CASE WHEN p.codigo_unidade_medida = 'KG' THEN le.peso ELSE le.quantidade END AS quantidade
        FROM korva_pcp.lote_entrada le
        JOIN korva_ven.produto p ON p.codigo_produto = le.codigo_produto
       WHERE le.tipo_movimento = 'PRD'
      UNION ALL
      SELECT i.id_tabela_pcp, c.codigo_produto,
             CASE WHEN p.codigo_unidade_medida = 'KG' THEN c.quantidade_1 ELSE c.quantidade_2 END
        FROM korva_ven.conta_corrente_produto c
        JOIN korva_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = c.id_item_tabela_pcp
        JOIN korva_ven.produto p ON p.codigo_produto = c.codigo_produto
       WHERE p.movimentacao_producao = 'M')
    SELECT t.id_tabela_pcp, t.data_encerramento, CAST(x.codigo_produto AS varchar), sum(x.quantidade)
      FROM tabelas t
      JOIN producao x ON x.id_tabela_pcp = t.id_tabela_pcp
      JOIN korva_ven.produto p ON p.codigo_produto = x.codigo_produto
     WHERE p.movimentacao_producao = 'M' OR t.origem = 'B'
     GROUP BY t.id_tabela_pcp, t.data_encerramento, x.codigo_produto
    HAVING sum(x.quantidade) > 0
  $$;
