-- The entries of the ECD journal, shared by the entry lines and their items.
--
--   korva_fis.ecd_diario(empresa, inicio, fim, apuracao, so_ativas, extemporaneos, aceita_zero)
--       the company's entries dated in the period, and (extemporaneos 1) the company's entries dated
--       before the period start that the bookkeeping lists as extemporaneous; each in a listed book
--       (korva.clausula_in key 3: a branch's id_filial, 0 the head office) with an item on an account
--       that is of level 1 or has a parent (so_ativas 1: an active one). vl_lcto the sum of the
--       debit items, kept above zero unless aceita_zero is 1. chave sorts as the journal does: the
--       entry's own date, its document, its id.
CREATE OR REPLACE FUNCTION korva_fis.ecd_diario(p_empresa integer, p_inicio date, p_fim date, p_apuracao integer,
                                               p_so_ativas integer DEFAULT 0, p_extemporaneos integer DEFAULT 1,
                                               p_aceita_zero integer DEFAULT 0)
  RETURNS TABLE (id_lancamento_contabil integer, data date, documento varchar, chave varchar, vl_lcto numeric,
                 ind_lcto varchar, dt_lcto varchar, dt_lcto_ext varchar)
  LANGUAGE plpgsql STABLE ROWS 100000
  AS $$
  BEGIN
    -- plpgsql, so that the callers' plans see the ROWS estimate: inlined, the books' and the
    -- amounts' filters make the planner expect a handful of entries and loop over a million items.
    RETURN QUERY
    WITH fontes AS (
      SELECT l.id_lancamento_contabil, CASE WHEN l.origem = 9 THEN 'E' ELSE 'N' END AS ind,
             l.data_lancamento AS dt, ' ' AS ext
        FROM korva_fis.lancamento_contabil l
       WHERE l.codigo_empresa = p_empresa
         AND l.data_lancamento BETWEEN p_inicio AND p_fim
      UNION ALL
      SELECT l.id_lancamento_contabil, 'X', p_fim, to_char(l.data_lancamento, 'DDMMYYYY')
        FROM korva_fis.lancamento_extemporaneo x
        JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = x.id_lancamento_contabil
       WHERE coalesce(p_extemporaneos, 1) = 1
         AND x.id_apuracao_contabil = p_apuracao
         AND l.codigo_empresa = p_empresa
         AND l.data_lancamento > DATE '1980-01-01'
         AND l.data_lancamento < p_inicio)
    SELECT l.id_lancamento_contabil, l.data_lancamento, l.documento,
           CAST(to_char(l.data_lancamento, 'YYYYMMDD') || rpad(coalesce(l.documento, ''), 60)
                || lpad(CAST(l.id_lancamento_contabil AS text), 12, '0') AS varchar),
           v.vl_lcto, CAST(f.ind AS varchar), CAST(to_char(f.dt, 'DDMMYYYY') AS varchar), CAST(f.ext AS varchar)
      FROM fontes f
      JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = f.id_lancamento_contabil
     CROSS JOIN LATERAL (SELECT coalesce(sum(i.valor), 0) AS vl_lcto
                           FROM korva_fis.item_lancamento_contabil i
                          WHERE i.id_lancamento_contabil = l.id_lancamento_contabil AND i.tipo = 'D') v
     WHERE coalesce(l.id_filial, 0) IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 3)
       AND EXISTS (SELECT 1
                     FROM korva_fis.item_lancamento_contabil i
                     JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = i.codigo_conta_contabil
                     LEFT JOIN korva_fis.conta_contabil p ON p.codigo_conta_contabil = c.sequencial_pai
                    WHERE i.id_lancamento_contabil = l.id_lancamento_contabil
                      AND (coalesce(p_so_ativas, 0) = 0 OR c.ativa = 1)
                      AND (pkg_conta_contabil.nivel(c.classificacao) = 1 OR coalesce(btrim(p.classificacao), '') <> ''))
       AND (v.vl_lcto > 0 OR coalesce(p_aceita_zero, 0) = 1);
  END $$;
