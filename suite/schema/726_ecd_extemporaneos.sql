-- The extemporaneous entries of an ECD bookkeeping in its balances. The journal (korva_fis.ecd_diario)
-- lists an entry that the apuração takes in as extemporaneous (listed for it in
-- korva_fis.lancamento_extemporaneo, of the company, dated after 1980 and before the period start) on
-- the period's end; the bookkeeping's balances count it there too, and no longer on its own date, so
-- that they move by the journal's lines and open where the previous bookkeeping closed.
--
--   korva_fis.ecd_extemporaneos(empresa, inicio, fim, apuracao)
--       the change those entries make to the daily totals (korva_fis.saldo_conta's columns): per item
--       one row on the entry's own date with the item's amount taken off (negative totals), one on the
--       period's end with it put back
--   korva_fis.ecd_extemporaneos_subarvore(empresa, classificacao, ate, so_ativas, apuracao, inicio, fim)
--       the signed change (debit positive) of the account's subtree (korva_fis.subarvore) balance before
--       the date `ate` on the books listed under key 3 of korva.clausula_in (a branch's id_filial, 0 the
--       head office); so_ativas 1: only the active accounts of the subtree count
-- The second calls a package function: its body is checked when it runs.
SET check_function_bodies = off;

CREATE OR REPLACE FUNCTION korva_fis.ecd_extemporaneos(p_empresa numeric, p_inicio date, p_fim date, p_apuracao numeric)
  RETURNS TABLE (codigo_conta_contabil integer, id_filial integer, data date, total_debito numeric,
                 total_credito numeric)
  LANGUAGE sql STABLE
  AS $$
    SELECT i.codigo_conta_contabil, coalesce(l.id_filial, 0), m.data,
           m.sinal * CASE WHEN i.tipo = 'D' THEN i.valor ELSE 0 END,
           m.sinal * CASE WHEN i.tipo = 'C' THEN i.valor ELSE 0 END
      FROM korva_fis.lancamento_extemporaneo x
      JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = x.id_lancamento_contabil
      JOIN korva_fis.item_lancamento_contabil i ON i.id_lancamento_contabil = l.id_lancamento_contabil
     CROSS JOIN LATERAL (VALUES (l.data_lancamento, -1), (p_fim, 1)) m(data, sinal)
     WHERE x.id_apuracao_contabil = p_apuracao
       AND l.codigo_empresa = p_empresa
       AND l.data_lancamento > DATE '1980-01-01'
       AND l.data_lancamento < p_inicio
  $$;

CREATE OR REPLACE FUNCTION korva_fis.ecd_extemporaneos_subarvore(p_empresa numeric, p_classificacao text, p_ate date,
                                                                 p_so_ativas numeric, p_apuracao numeric,
                                                                 p_inicio date, p_fim date)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce(sum(e.total_debito - e.total_credito), 0)
      FROM korva_fis.ecd_extemporaneos(p_empresa, p_inicio, p_fim, p_apuracao) e
      JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = e.codigo_conta_contabil
     WHERE c.codigo_empresa = p_empresa
       AND korva_fis.subarvore(c.classificacao, p_classificacao) = 1
       AND (coalesce(p_so_ativas, 0) = 0 OR c.ativa = 1)
       AND e.data < p_ate
       AND e.id_filial IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = 3)
  $$;

RESET check_function_bodies;
