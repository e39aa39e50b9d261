-- The ECD's financial statements and consolidation.
--
--   pkg_conta_contabil.saldo_conta_dre(data_inicial, data_final, empresa)
--       as in 700, but the keys 20 and 21 rows of other closings stay: it clears the rows dated with
--       this fiscal year's closing date and the undated ones, so that the statements of several
--       closings of one period each keep their balances; one call-log row
--   korva_fis.ecd_saldo_atual_chave(conta, data, chave)
--       the account's balance at the date (saldo_atual) over the books listed under the scratch key
--       (NUMERO: a branch's id_filial, 0 the head office): the listed branches' plus the head
--       office's when 0 is listed; 0 when there is nothing
CREATE OR REPLACE PROCEDURE pkg_conta_contabil.saldo_conta_dre(p_data_inicial timestamp, p_data_final timestamp,
                                                               p_codigo_empresa numeric)
  LANGUAGE plpgsql
  AS $$
DECLARE
  v_ano integer;
  v_inicio date;
  v_fim date;
BEGIN
  CALL pkg_apuracao_contabil.registra_chamada('pkg_conta_contabil.saldo_conta_dre',
    to_char(p_data_inicial, 'DD/MM/YYYY') || ', ' || to_char(p_data_final, 'DD/MM/YYYY') || ', ' || p_codigo_empresa);
  DELETE FROM korva.clausula_in
   WHERE chave IN (20, 21) AND (data IS NULL OR data = p_data_final::date);
  FOR v_ano IN 0 .. 1 LOOP
    v_inicio := (p_data_inicial - make_interval(years => v_ano))::date;
    v_fim := (p_data_final - make_interval(years => v_ano))::date;
    INSERT INTO korva.clausula_in (chave, caracter, data, numero)
    SELECT 20 + v_ano, r.classificacao, p_data_final::date,
           coalesce((SELECT sum(CASE i.tipo WHEN 'D' THEN i.valor ELSE -i.valor END)
                       FROM korva_fis.conta_contabil c
                       JOIN korva_fis.item_lancamento_contabil i ON i.codigo_conta_contabil = c.codigo_conta_contabil
                       JOIN korva_fis.lancamento_contabil l ON l.id_lancamento_contabil = i.id_lancamento_contabil
                      WHERE c.codigo_empresa = r.codigo_empresa
                        AND korva_fis.subarvore(c.classificacao, r.classificacao) = 1
                        AND l.codigo_empresa = r.codigo_empresa
                        AND l.origem <> 9
                        AND l.data_lancamento BETWEEN v_inicio AND v_fim), 0)
      FROM korva_fis.conta_contabil r
     WHERE r.codigo_empresa = p_codigo_empresa
       AND r.grupo_contas = 4;
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION korva_fis.ecd_saldo_atual_chave(p_conta numeric, p_data date, p_chave numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce((SELECT sum(pkg_conta_contabil.saldo_atual(p_conta, p_data, f.id_filial + 1, NULL, NULL, NULL))
                       FROM korva_fis.filial f
                      WHERE f.id_filial IN (SELECT k.numero FROM korva.clausula_in k WHERE k.chave = p_chave)), 0)
         + CASE WHEN EXISTS (SELECT 1 FROM korva.clausula_in k WHERE k.chave = p_chave AND k.numero = 0)
                THEN coalesce(pkg_conta_contabil.saldo_atual(p_conta, p_data, 1, NULL, NULL, NULL), 0)
                ELSE 0 END
  $$;
