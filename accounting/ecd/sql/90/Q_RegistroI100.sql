-- The cost objects named on the items of the company's entries dated in the period and (with
-- EXTEMPORANEOS 1) of the entries extemporaneous in this bookkeeping, whatever their date: every cost
-- object the journal can name; with DATA_DO_OBJETO 1 dated by their creation (the period start
-- without one).
SELECT *
  FROM (
  SELECT DISTINCT 'I100' AS reg,
         to_char(CASE WHEN CAST(:DATA_DO_OBJETO AS integer) = 1 THEN coalesce(o.data_criacao, CAST(:DATA_INICIAL AS date))
                      ELSE CAST(:DATA_INICIAL AS date) END, 'DDMMYYYY') AS dt_alt,
         coalesce(o.codigo_objeto_custo, o.codigo) AS cod_ccus,
         o.descricao AS ccus
    FROM korva_ger.objeto_custo o
   WHERE EXISTS (SELECT 1
                   FROM korva_fis.item_lancamento_contabil i
                   JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
                  WHERE i.id_objeto_custo = o.id_objeto_custo
                    AND l.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
                    AND (l.data_lancamento BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
                         OR CAST(:EXTEMPORANEOS AS integer) = 1
                            AND l.id_lancamento_contabil IN (
                              SELECT x.id_lancamento_contabil FROM korva_fis.lancamento_extemporaneo x
                               WHERE x.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer))))) t
 ORDER BY t.cod_ccus COLLATE "C", t.ccus COLLATE "C"
