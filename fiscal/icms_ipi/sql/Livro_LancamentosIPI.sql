-- The adjustment entries of one category of an apuração's IPI book, per history code: the sub-item and
-- description (upper-cased when :CAIXA_ALTA is 1), the legal basis and the sum. :TIPO and :ESTORNO name
-- the category ('D'/0 other debits, 'C'/1 credit reversals, 'C'/0 other credits, 'D'/1 debit reversals).
SELECT CASE WHEN CAST(:CAIXA_ALTA AS integer) = 1
            THEN upper(trim(coalesce(CAST(h.codigo_subitem AS varchar), '') || ' ' || h.descricao))
            ELSE trim(coalesce(CAST(h.codigo_subitem AS varchar), '') || ' ' || h.descricao) END AS "DESCRICAO",
       h.descricao_fundamentacao_legal AS "DESCRICAO_FUNDAMENTACAO_LEGAL",
       sum(i.valor) AS "VALOR"
  FROM korva_fis.apuracao_ipi_item i
  JOIN korva_fis.historico_ipi h ON h.id_historico_ipi = i.id_historico_ipi
 WHERE i.id_apuracao_ipi = :ID_APURACAO
   AND h.tipo = :TIPO
   AND h.estorno = :ESTORNO
 GROUP BY h.id_historico_ipi, h.codigo_subitem, h.descricao, h.descricao_fundamentacao_legal
 ORDER BY h.id_historico_ipi
