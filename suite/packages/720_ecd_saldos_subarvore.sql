-- The balance test of the ECD chart of accounts.
--
--   korva_fis.ecd_saldos_subarvore(empresa, classificacao, inicio, fim, chave, so_ativas)
--       the four sums over the account's subtree (korva_fis.subarvore: the account and the accounts of
--       the company classified under it followed by "."), over the books listed under the scratch key
--       (korva.clausula_in, NUMERO: a branch's id_filial, 0 the head office):
--         saldo_filiais  the listed branches' signed balance (debit positive) before inicio, from the
--                        daily totals of korva_fis.saldo_conta
--         saldo_matriz   the head office's, when 0 is listed
--         debitos, creditos  the daily totals of korva_fis.saldo_conta from inicio to fim
--       so_ativas 1: only the active accounts of the subtree count.
CREATE OR REPLACE FUNCTION korva_fis.ecd_saldos_subarvore(p_empresa numeric, p_classificacao text, p_inicio date,
                                                          p_fim date, p_chave numeric, p_so_ativas numeric DEFAULT 0)
  RETURNS TABLE (saldo_filiais numeric, saldo_matriz numeric, debitos numeric, creditos numeric)
  LANGUAGE sql STABLE
  AS $$
    WITH sub AS (SELECT c.codigo_conta_contabil
                   FROM korva_fis.conta_contabil c
                  WHERE c.codigo_empresa = p_empresa
                    AND korva_fis.subarvore(c.classificacao, p_classificacao) = 1
                    AND (coalesce(p_so_ativas, 0) = 0 OR c.ativa = 1)),
         lista AS (SELECT DISTINCT k.numero FROM korva.clausula_in k WHERE k.chave = p_chave),
         antes AS (SELECT coalesce(s.id_filial, 0) AS id_filial, sum(s.total_debito - s.total_credito) AS saldo
                     FROM korva_fis.saldo_conta s
                    WHERE s.codigo_conta_contabil IN (SELECT codigo_conta_contabil FROM sub)
                      AND s.data < p_inicio
                    GROUP BY coalesce(s.id_filial, 0))
    SELECT coalesce((SELECT sum(a.saldo) FROM antes a
                      WHERE a.id_filial IN (SELECT f.id_filial FROM korva_fis.filial f
                                             WHERE f.id_filial IN (SELECT numero FROM lista))), 0),
           coalesce((SELECT sum(a.saldo) FROM antes a
                      WHERE a.id_filial = 0 AND EXISTS (SELECT 1 FROM lista WHERE numero = 0)), 0),
           coalesce(m.debitos, 0),
           coalesce(m.creditos, 0)
      FROM (SELECT sum(s.total_debito) AS debitos, sum(s.total_credito) AS creditos
              FROM korva_fis.saldo_conta s
             WHERE s.codigo_conta_contabil IN (SELECT codigo_conta_contabil FROM sub)
               AND s.data BETWEEN p_inicio AND p_fim
               AND coalesce(s.id_filial, 0) IN (SELECT numero FROM lista)) m
  $$;

-- Whether any of the four sums is not zero.
CREATE OR REPLACE FUNCTION korva_fis.ecd_tem_saldo(p_empresa numeric, p_classificacao text, p_inicio date, p_fim date,
                                                   p_chave numeric, p_so_ativas numeric DEFAULT 0)
  RETURNS boolean
  LANGUAGE sql STABLE
  AS $$
    SELECT s.saldo_filiais <> 0 OR s.saldo_matriz <> 0 OR s.debitos <> 0 OR s.creditos <> 0
      FROM korva_fis.ecd_saldos_subarvore(p_empresa, p_classificacao, p_inicio, p_fim, p_chave, p_so_ativas) s
  $$;
