-- Register 0205, read in step with 0200 by cod_item: for an item of the period's item list
-- (korva_nfe.temp_itens_bloco0), the last change within the period (its last day included) of a
-- product's description (DESCRICAO, DESCRICAO_FATURAMENTO or DESCRICAO_EXPORTACAO of
-- KORVA_VEN.PRODUTO) or, for an "M" + material code, of the material's NOME (KORVA_MAT.MATERIAL), whose
-- old value differs from the new; at most one per item. DESCR_ANT_ITEM the old value trimmed ("SEM DESCRICAO ANTERIOR" when empty); DT_INI the day
-- from which the old value held: its own logged change since the period's start, else the record's
-- creation date, else the period's start; DT_FIM the day of the change.
WITH itens AS (
  SELECT DISTINCT l.cod_item
    FROM korva_nfe.temp_itens_bloco0 l
), registros AS (
  SELECT i.cod_item, 'KORVA_VEN.PRODUTO' AS tabela, p.codigo_produto AS chave, p.data_cadastro
    FROM itens i
    JOIN korva_ven.produto p ON p.codigo_produto = i.cod_item
  UNION ALL
  SELECT i.cod_item, 'KORVA_MAT.MATERIAL', CAST(m.codigo_material AS varchar), m.data_cadastro
    FROM itens i
    JOIN korva_mat.material m ON 'M' || m.codigo_material = i.cod_item
   WHERE NOT EXISTS (SELECT 1 FROM korva_ven.produto p WHERE p.codigo_produto = i.cod_item)
), alteracoes AS (
  SELECT r.cod_item, r.data_cadastro, l.*,
         row_number() OVER (PARTITION BY r.cod_item ORDER BY l.data DESC, l.id_parametro_log DESC) AS n
    FROM registros r
    JOIN korva.parametro_log l ON l.tabela = r.tabela AND l.chave = r.chave
   WHERE l.campo IN (CASE WHEN r.tabela = 'KORVA_VEN.PRODUTO' THEN 'DESCRICAO' ELSE 'NOME' END,
                     CASE WHEN r.tabela = 'KORVA_VEN.PRODUTO' THEN 'DESCRICAO_FATURAMENTO' END,
                     CASE WHEN r.tabela = 'KORVA_VEN.PRODUTO' THEN 'DESCRICAO_EXPORTACAO' END)
     AND l.data >= CAST(:data_inicial AS date)
     AND l.data < CAST(:data_final AS date) + 1
     AND l.valor_anterior IS DISTINCT FROM l.valor_novo
)
SELECT '0205' AS reg,
       coalesce(nullif(btrim(a.valor_anterior), ''), 'SEM DESCRICAO ANTERIOR') AS descr_ant_item,
       to_char(coalesce((SELECT min(x.data)
                           FROM korva.parametro_log x
                          WHERE x.tabela = a.tabela AND x.chave = a.chave AND x.campo = a.campo
                            AND x.valor_novo = a.valor_anterior
                            AND x.data >= CAST(:data_inicial AS date)
                            AND x.data < a.data),
                        a.data_cadastro, CAST(:data_inicial AS date)), 'DDMMYYYY') AS dt_ini,
       to_char(a.data, 'DDMMYYYY') AS dt_fim,
       ' ' AS cod_ant_item,
       a.cod_item
  FROM alteracoes a
 WHERE a.n = 1
 ORDER BY a.cod_item COLLATE "C"
