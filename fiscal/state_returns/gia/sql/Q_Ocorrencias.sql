-- Nova GIA record 20: the ledger's adjustment entries merged per subitem code, own-or-ST flag and legal
-- texts (korva_fis.gia_ocorrencias), with their ressarcimento counts. leiaute_0210 0: one line per
-- entry of any code (korva_fis.gia_ocorrencias of layout 0, its key the entry), Q25
-- counting every ressarcimento row of the entry and Q26, Q27 whatever the subitem code.
SELECT '20' AS cr_ocorrencias,
       o.chave,
       min(o.id_apuracao_icms_item) AS id_apuracao_icms_item,
       o.codigo_subitem,
       sum(o.valor) AS valor,
       o.propria_ou_st,
       o.flegal,
       o.ocorrencia,
       CASE WHEN o.codigo_subitem IN ('00218', '00219', '00704', '00705', '00706', '00707', '00729', '00730')
            THEN (SELECT count(*) FROM korva_fis.ressarcimento r
                   WHERE r.id_apuracao_icms_item = ANY (array_agg(o.id_apuracao_icms_item))
                     AND (r.tipo_tabela = 'Q25' OR :leiaute_0210 = 0))
            ELSE 0 END AS q25,
       CASE WHEN o.codigo_subitem IN ('00218', '00219', '00704', '00705', '00706', '00707', '00729', '00730')
                 OR :leiaute_0210 = 0
            THEN (SELECT count(*) FROM korva_fis.ressarcimento r
                   WHERE r.id_apuracao_icms_item = ANY (array_agg(o.id_apuracao_icms_item)) AND r.tipo_tabela = 'Q26')
            ELSE 0 END AS q26,
       CASE WHEN o.codigo_subitem IN ('00218', '00219', '00704', '00705', '00706', '00707', '00729', '00730')
                 OR :leiaute_0210 = 0
            THEN (SELECT count(*) FROM korva_fis.ressarcimento r
                   WHERE r.id_apuracao_icms_item = ANY (array_agg(o.id_apuracao_icms_item)) AND r.tipo_tabela = 'Q27')
            ELSE 0 END AS q27,
       CASE WHEN o.codigo_subitem IN ('00220', '00221', '00223', '00740', '00741', '00744', '00745')
            THEN (SELECT count(*) FROM korva_fis.ressarcimento r
                   WHERE r.id_apuracao_icms_item = ANY (array_agg(o.id_apuracao_icms_item)) AND r.tipo_tabela = 'Q28')
            ELSE 0 END AS q28,
       count(*) OVER () AS quantidade_linhas
  FROM korva_fis.gia_ocorrencias(:codigo_empresa, CAST(:data_inicial AS date), CAST(:data_final AS date), CAST(:leiaute_0210 AS integer)) o
 GROUP BY o.chave, o.codigo_subitem, o.propria_ou_st, o.flegal, o.ocorrencia
 ORDER BY o.chave COLLATE "C"
