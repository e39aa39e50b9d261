-- The cost objects named on the company's entry items, created by the end of the start year.
SELECT 'J100' AS reg, to_char(o.data_criacao, 'DDMMYYYY') AS dt_alt, o.codigo_objeto_custo AS cod_ccus,
       o.descricao AS ccus, '#FIM#' AS delimitador_fim
  FROM korva_ger.objeto_custo o
 WHERE o.data_criacao <= make_date(extract(year FROM CAST(:DATA_INICIAL AS date))::integer, 12, 31)
   AND korva_fis.ecf_gate_tributacao(CAST(:ECF_FORMA_TRIBUTACAO AS numeric), CAST(:ECF_TIP_ESC_PRE AS varchar))
   AND EXISTS (SELECT 1 FROM korva_fis.item_lancamento_contabil i
                 JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
                WHERE i.id_objeto_custo = o.id_objeto_custo
                  AND l.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer))
 ORDER BY o.codigo_objeto_custo COLLATE "C"
