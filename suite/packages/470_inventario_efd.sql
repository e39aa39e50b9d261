-- The stock values the inventory of block H of the EFD ICMS/IPI file reads (the stock itself is
-- korva_mat.estoque_atual_almoxarifado, 400_funcoes_bloco0.sql).
--
-- korva_mat.custo_medio(codigo_material, data, codigo_empresa): the weighted average cost of the
--   material in the company's warehouses at the end of that day: the custo_medio of its latest
--   balance (korva_mat.estoque) dated on or before the day in a warehouse of the company (of the
--   warehouses with a balance that day, the highest average); null when there is none.
-- pkg_custo_produto.custo_produto(codigo_produto, data, id_almoxarifado): the product's cost at
--   that day: the latest korva_pcp.custo_produto row dated on or before it, else the average cost
--   of the product's material in that warehouse (its latest balance there); null when neither.
-- pkg_ajuste_preco_item.preco_calculado_data(sequencial_tabela_preco, codigo_produto, data): the
--   product's price in the table at that day: the row of korva_ven.item_tabela_preco in force
--   (latest data_vigencia on or before the day); null when the table does not price it.
-- korva_mat.f_valor_ultima_entrada(codigo_material, data): the unit value of the material's latest
--   entry on or before that day (korva_fis.v_nota_entrada_icms by data_saida_entrada, documents of
--   situation '02' to '05' left out; of one day the highest item id); null when it never came in.

CREATE SCHEMA IF NOT EXISTS pkg_custo_produto;
CREATE SCHEMA IF NOT EXISTS pkg_ajuste_preco_item;
GRANT USAGE ON SCHEMA pkg_custo_produto TO "KORVA_USER";
GRANT USAGE ON SCHEMA pkg_ajuste_preco_item TO "KORVA_USER";

CREATE OR REPLACE FUNCTION korva_mat.custo_medio(p_codigo_material numeric, p_data timestamp, p_codigo_empresa numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $$
    SELECT e.custo_medio
      FROM korva_mat.estoque e
      JOIN korva_mat.almoxarifado a ON a.id_almoxarifado = e.id_almoxarifado
     WHERE e.codigo_material = p_codigo_material
       AND a.codigo_empresa = p_codigo_empresa
       AND e.data <= p_data::date
     ORDER BY e.data DESC, e.custo_medio DESC
     LIMIT 1
  $$;

CREATE OR REPLACE FUNCTION pkg_custo_produto.custo_produto(p_codigo_produto text, p_data timestamp,
                                                           p_id_almoxarifado numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce(
             (SELECT c.custo
                FROM korva_pcp.custo_produto c
               WHERE c.codigo_produto = p_codigo_produto
                 AND c.data <= p_data::date
               ORDER BY c.data DESC
               LIMIT 1),
             (SELECT e.custo_medio
                FROM korva_mat.estoque e
                JOIN korva_ven.produto p ON p.codigo_material = e.codigo_material
               WHERE p.codigo_produto = p_codigo_produto
                 AND e.id_almoxarifado = p_id_almoxarifado
                 AND e.data <= p_data::date
               ORDER BY e.data DESC
               LIMIT 1))
  $$;

CREATE OR REPLACE FUNCTION pkg_ajuste_preco_item.preco_calculado_data(p_sequencial_tabela_preco numeric,
                                                                      p_codigo_produto text, p_data timestamp)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $$
    SELECT i.preco
      FROM korva_ven.item_tabela_preco i
     WHERE i.sequencial_tabela_preco = p_sequencial_tabela_preco
       AND i.codigo_produto = p_codigo_produto
       AND i.data_vigencia <= p_data::date
     ORDER BY i.data_vigencia DESC
     LIMIT 1
  $$;

CREATE OR REPLACE FUNCTION korva_mat.f_valor_ultima_entrada(p_codigo_material numeric, p_data timestamp)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $$
    SELECT v.valor_unitario
      FROM korva_fis.v_nota_entrada_icms v
     WHERE v.codigo_material = p_codigo_material
       AND v.data_saida_entrada <= p_data::date
       AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     ORDER BY v.data_saida_entrada DESC, v.id_item_nota DESC
     LIMIT 1
  $$;

-- The functions that read the company's documents take escopo last (default 1): the companies they
-- read, as pkg_apuracao_icms.empresas_grupo's second argument (the file's run value escopo_empresas).
-- korva_fis.efd_ciap_g125(codigo_empresa, data_inicial, data_final): the CIAP movements of the period
--   that register G125 writes, one row each, numbered by `ordem` in the file's order (asset code,
--   installment, type, date). The company group's assets:
--   'IM' (acquired in the period, at the acquisition date) or 'SI' (at the period's first day) for
--     each installment of the period: the active ones of assets not written off before the period
--     and the inactive ones of assets written off in it; the asset's CIAP ICMS as the operation's
--     ICMS, the installment as the installment passed;
--   'BA' at each installment's date for assets written off in the period with installments in it,
--     all values 0 and installment 0;
--   'OT' at the write-off date for assets written off in the period with active installments in it,
--     all values 0 and installment 0.
DROP FUNCTION IF EXISTS korva_fis.efd_ciap_g125(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_ciap_g125(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                   p_escopo numeric DEFAULT 1)
  RETURNS TABLE (ordem bigint, id_bem integer, cod_ind_bem varchar, dt_mov date, tipo_mov varchar,
                 vl_imob_icms_op numeric, vl_imob_icms_st numeric, vl_imob_icms_frt numeric,
                 vl_imob_icms_dif numeric, num_parc integer, vl_parc_pass numeric)
  LANGUAGE sql STABLE
  AS $$
    WITH bens AS (
      SELECT b.*, b.data_baixa BETWEEN p_data_inicial AND p_data_final AS baixado_no_periodo
        FROM korva_fis.bem b
       WHERE b.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
    ), parcelas AS (
      SELECT c.*
        FROM korva_fis.conta_corrente_ciap c
       WHERE c.data_referencia BETWEEN p_data_inicial AND p_data_final
    ), movimentos AS (
      SELECT b.id_bem, b.codigo_bem,
             CASE WHEN b.data_aquisicao BETWEEN p_data_inicial AND p_data_final THEN b.data_aquisicao
                  ELSE p_data_inicial END AS dt_mov,
             CAST(CASE WHEN b.data_aquisicao BETWEEN p_data_inicial AND p_data_final THEN 'IM' ELSE 'SI' END
                  AS varchar) AS tipo_mov,
             coalesce(b.valor_original_ciap, 0) AS op, c.numero_parcela, trunc(c.valor, 2) AS parcela
        FROM bens b
        JOIN parcelas c ON c.id_bem = b.id_bem
       WHERE (c.ativo = 1 AND (b.data_baixa IS NULL OR b.data_baixa >= p_data_inicial))
          OR (c.ativo = 0 AND b.baixado_no_periodo)
      UNION ALL
      SELECT DISTINCT b.id_bem, b.codigo_bem, c.data_referencia, CAST('BA' AS varchar), 0, 0, 0
        FROM bens b
        JOIN parcelas c ON c.id_bem = b.id_bem
       WHERE b.baixado_no_periodo
      UNION ALL
      SELECT DISTINCT b.id_bem, b.codigo_bem, b.data_baixa, CAST('OT' AS varchar), 0, 0, 0
        FROM bens b
        JOIN parcelas c ON c.id_bem = b.id_bem AND c.ativo = 1
       WHERE b.baixado_no_periodo
    )
    SELECT row_number() OVER (ORDER BY substr(m.codigo_bem, 1, 15) COLLATE "C", m.numero_parcela, m.tipo_mov COLLATE "C",
                                       m.dt_mov, m.id_bem),
           m.id_bem, CAST(substr(m.codigo_bem, 1, 15) AS varchar), m.dt_mov, m.tipo_mov,
           m.op, 0, 0, 0, m.numero_parcela, m.parcela
      FROM movimentos m
  $$;
