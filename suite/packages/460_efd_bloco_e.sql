-- What the registers of block E of the EFD ICMS/IPI file share.
--
-- korva.efd_numero(valor): the amount as the module writes a plain number: no fixed decimals, a
--   decimal comma ('40', '40,5', '1234,56'); Null gives Null.
-- korva_fis.efd_estados_uf_fundos(): the states that receive a fund entry (origin 'F' FEEF, 'U'
--   FUNDERSUL, 'I' FUNDEINFRA) as E115 rather than E111.
-- korva_fis.efd_ajustes_e111(id_apuracao_icms): the entries of a period written as E111, one row per
--   entry (ordered by its id, so E112 and E113 are read in step with them): the entries of a principal
--   period ('P') with a history of type 'C', 'D' or 'E' usable in the EFD (efd_gia 1), of no fund
--   origin ('F', 'U', 'I'; a missing origin counts as 'M'), that are manual; automatic of the kinds
--   'DI', 'EC', 'RE', 'EP'; automatic 'DA' of a history not paid outside the apuração; automatic of any
--   other kind but 'DA' and 'EG' (missing: 'CP') as the period's switches ask (a reversal credit when
--   devolucao_saida_e111 and devolucao_saida_credito_e110 are 1; a debit when devolucao_saida_e111 is 1
--   and devolucao_saida_credito_e110 0; a credit when saida_registro_e111 is 1); automatic 'EG' of a
--   reversal credit; plus the manual FEEF debits (origin 'F') of a company whose state takes them here.
--   With p_todo_lancamento 1: every entry of such a history of no origin 'F' or 'U', manual or
--   automatic of any kind, plus the FEEF debits, manual or not, of a company whose state takes them here.
--   cod_aj the entry's code, descr the observation of a FEEF entry else the history's description.
-- korva_fis.efd_ufs_e300(id_apuracao_icms): the states of register E300: those of the period's DIFAL
--   and FCP rows, the company's own state when the period has none, and every state of the session's
--   0015 work table without such a row.

CREATE OR REPLACE FUNCTION korva.efd_numero(p_valor numeric) RETURNS varchar
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CAST(replace(CAST(trim_scale(p_valor) AS varchar), '.', ',') AS varchar) $$;

CREATE OR REPLACE FUNCTION korva_fis.efd_estados_uf_fundos() RETURNS SETOF varchar
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT unnest(ARRAY['BA', 'PB', 'AL', 'GO', 'MG', 'TO', 'AC', 'AP', 'AM', 'DF', 'MT', 'PR', 'RJ', 'RS'])::varchar $$;

DROP FUNCTION IF EXISTS korva_fis.efd_ajustes_e111(numeric);
CREATE OR REPLACE FUNCTION korva_fis.efd_ajustes_e111(p_id_apuracao_icms numeric, p_todo_lancamento integer)
  RETURNS TABLE (id_apuracao_icms_item integer, cod_aj varchar, descr varchar, valor numeric, origem char(1))
  LANGUAGE sql STABLE
  AS $$
    SELECT i.id_apuracao_icms_item, CAST(btrim(i.codigo_ajuste) AS varchar),
           CAST(CASE WHEN i.origem = 'F' THEN btrim(i.observacao) ELSE btrim(h.descricao) END AS varchar),
           i.valor, i.origem
      FROM korva_fis.apuracao_icms_item i
      JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
      JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = i.id_apuracao_icms
      JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
     WHERE i.id_apuracao_icms = p_id_apuracao_icms
       AND a.tipo = 'P'
       AND h.efd_gia = 1
       AND ((h.tipo IN ('C', 'D', 'E') AND p_todo_lancamento = 1 AND coalesce(i.origem, 'M') NOT IN ('F', 'U'))
            OR (i.origem = 'F' AND h.estorno = 0 AND h.tipo = 'D' AND p_todo_lancamento = 1
                AND e.uf NOT IN (SELECT korva_fis.efd_estados_uf_fundos()))
            OR (h.tipo IN ('C', 'D', 'E') AND p_todo_lancamento = 0
             AND coalesce(i.origem, 'M') NOT IN ('F', 'U', 'I')
             AND (coalesce(i.automatico, 0) = 0
                  OR (i.automatico = 1 AND i.tipo_ajuste IN ('DI', 'EC', 'RE', 'EP'))
                  OR (i.automatico = 1 AND i.tipo_ajuste = 'DA' AND coalesce(h.extra_apuracao, 0) = 0)
                  OR (i.automatico = 1 AND coalesce(i.tipo_ajuste, 'CP') NOT IN ('DA', 'EG')
                      AND ((h.estorno = 1 AND h.tipo = 'C' AND a.devolucao_saida_e111 = 1
                            AND a.devolucao_saida_credito_e110 = 1)
                           OR (h.estorno = 0 AND h.tipo = 'D' AND a.devolucao_saida_e111 = 1
                               AND a.devolucao_saida_credito_e110 = 0)
                           OR (h.estorno = 0 AND h.tipo = 'C' AND a.saida_registro_e111 = 1)))
                  OR (i.automatico = 1 AND i.tipo_ajuste = 'EG' AND h.estorno = 1 AND h.tipo = 'C')))
            OR (p_todo_lancamento = 0 AND coalesce(i.automatico, 0) = 0 AND i.origem = 'F' AND h.estorno = 0
                AND h.tipo = 'D' AND e.uf NOT IN (SELECT korva_fis.efd_estados_uf_fundos())))
     ORDER BY i.id_apuracao_icms_item
  $$;

CREATE OR REPLACE FUNCTION korva_fis.efd_ufs_e300(p_id_apuracao_icms numeric)
  RETURNS TABLE (uf varchar)
  LANGUAGE sql STABLE
  AS $$
    SELECT DISTINCT CAST(d.uf AS varchar)
      FROM korva_fis.apuracao_difal d
     WHERE d.id_apuracao_icms = p_id_apuracao_icms
    UNION
    SELECT CAST(e.uf AS varchar)
      FROM korva_fis.apuracao_icms a
      JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
     WHERE a.id_apuracao_icms = p_id_apuracao_icms
       AND NOT EXISTS (SELECT 1 FROM korva_fis.apuracao_difal d WHERE d.id_apuracao_icms = p_id_apuracao_icms)
    UNION
    SELECT CAST(t.uf_dest AS varchar)
      FROM korva_nfe.temp_inscricao_estadual_0015 t
     WHERE nullif(btrim(t.uf_dest), '') IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM korva_fis.apuracao_difal d
                        WHERE d.id_apuracao_icms = p_id_apuracao_icms AND d.uf = t.uf_dest)
  $$;
