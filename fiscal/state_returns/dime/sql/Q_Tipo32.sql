-- Record 32 (quadro 11, ICMS-ST). Items 010 to 060: the exit documents of the month of the companies of
-- key 1 (materials-module note not cancelled nor returned, order category in record 54 and in the
-- book): purchase-return items, product and loose-note items (category type "I") and complement
-- notes with their tax rows (type "C"). Items 070 to 998: the ST ledger rows of the principal period.
WITH mes AS (SELECT make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) AS ini,
                    CAST(make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1) + interval '1 month'
                         - interval '1 day' AS date) AS fim),
     notas AS (SELECT s.id_nota_fiscal, s.valor_total, c.tipo_registro_54
                 FROM korva_mat.nota_saida s
                 CROSS JOIN mes
                 JOIN korva_ven.categoria_pedido c ON c.id_categoria_pedido = s.id_categoria_pedido
                WHERE s.codigo_empresa IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 1)
                  AND s.data_emissao BETWEEN mes.ini AND mes.fim
                  AND coalesce(s.situacao, ' ') NOT IN ('C', 'R')
                  AND c.registro_54 = 1 AND c.livro_fiscal = 1),
     documentos AS (
       SELECT i.quantidade * i.valor_unitario AS produtos, i.valor_ipi_nfe AS ipi,
              CASE WHEN coalesce(i.aliquota_icms_nfe, 0) <> 0 THEN i.base_calculo_icms ELSE 0 END AS base,
              i.valor_icms_nfe AS icms, i.base_calculo_icms_st AS base_st
         FROM notas n
         JOIN korva_mat.nota_devolucao d ON d.id_nota_fiscal = n.id_nota_fiscal
         JOIN korva_mat.entrada_nota_devolucao e ON e.id_nota_devolucao = d.id_nota_devolucao
         JOIN korva_mat.item_nota_devolucao i ON i.id_entrada_nota_devolucao = e.id_entrada_nota_devolucao
        WHERE n.tipo_registro_54 = 'I'
       UNION ALL
       SELECT CASE WHEN v.tipo_item = 'S' THEN v.valor_total_produtos ELSE v.quantidade * v.valor_unitario END,
              v.vlr_ipi_item,
              CASE WHEN coalesce(v.aliquota_icms, 0) <> 0
                   THEN CASE WHEN v.tipo_item = 'S' THEN v.valor_total_produtos ELSE v.quantidade * v.valor_unitario END
                   ELSE 0 END,
              v.valor_icms, v.base_calculo_icms_st
         FROM notas n
         JOIN korva_fis.v_nota_saida_icms v ON v.id_nota_fiscal = n.id_nota_fiscal
        WHERE n.tipo_registro_54 = 'I'
       UNION ALL
       SELECT n.valor_total,
              (SELECT sum(t.imposto_debitado) FROM korva_fis.tributacao_saida t
                WHERE t.id_nota_fiscal = n.id_nota_fiscal AND t.codigo_tipo_imposto = 2 AND t.codigo_tipo_tributacao = 1),
              (SELECT sum(t.base_calculo) FROM korva_fis.tributacao_saida t
                WHERE t.id_nota_fiscal = n.id_nota_fiscal AND t.codigo_tipo_imposto = 1),
              (SELECT sum(t.imposto_debitado) FROM korva_fis.tributacao_saida t
                WHERE t.id_nota_fiscal = n.id_nota_fiscal AND t.codigo_tipo_imposto = 1 AND t.codigo_tipo_tributacao = 1),
              (SELECT sum(t.base_calculo) FROM korva_fis.tributacao_saida t
                WHERE t.id_nota_fiscal = n.id_nota_fiscal AND t.codigo_tipo_imposto = 1 AND t.codigo_tipo_tributacao = 4)
         FROM notas n
        WHERE n.tipo_registro_54 = 'C'),
     st AS (SELECT s.*,
                   (SELECT sum(i.valor)
                      FROM korva_fis.apuracao_icms_item i
                      JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
                     WHERE i.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'C' AND coalesce(h.estorno, 0) = 0)
                     AS outros_creditos
              FROM korva_fis.apuracao_icms_st s
              JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = s.id_apuracao_icms
             WHERE a.tipo = 'P' AND a.mes = CAST(:MES AS integer) AND a.ano = CAST(:ANO AS integer)
               AND a.codigo_empresa IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 1))
SELECT d.produtos AS item_010, d.ipi AS item_020, 0 AS item_030, d.base AS item_040, d.icms AS item_050,
       d.base_st AS item_060, t.saida AS item_070, t.saida AS item_080, t.anterior AS item_090, 0 AS item_100,
       0 AS item_110, t.outros AS item_120, coalesce(t.outros, 0) + coalesce(t.anterior, 0) AS item_130,
       0 AS item_140, 0 AS item_150, 0 AS item_155, 0 AS item_160, t.recolher AS item_999,
       t.transportar AS item_998
  FROM (SELECT sum(produtos) AS produtos, sum(ipi) AS ipi, sum(base) AS base, sum(icms) AS icms,
               sum(base_st) AS base_st
          FROM documentos) d
 CROSS JOIN (SELECT sum(valor_saida) AS saida, sum(saldo_credor_periodo_anterior) AS anterior,
                    sum(outros_creditos) AS outros, sum(imposto_recolher) AS recolher,
                    sum(saldo_credor_transportar) AS transportar
               FROM st) t
