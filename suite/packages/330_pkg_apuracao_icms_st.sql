-- Package pkg_apuracao_icms_st: the ICMS-ST ledger of an apuração, one row per state.
--
-- apurar_icms_st(p_id_apuracao_icms)
--   For the apuração (a principal period or a partial; it must exist and be open), over the documents
--   of its company group (same trimmed CNPJ and state registration) in its dates, per state of the
--   partner (the company's own state when the item has none):
--     valor_saida              ICMS-ST (valor_icms_st) of the outputs, by issue date
--     valor_devolucao_icms_st  ICMS-ST of the entries returning sales (CFOP 1201 to 1204, 1410, 1411,
--                              2201 to 2204, 2410, 2411), by entry date
--     valor_entrada            ICMS-ST of the entries claiming back withheld tax (CFOP 1603, 2603)
--     saldo_credor_periodo_anterior  the saldo_credor_transportar of the same state in the apuração
--                              that opens this one (pkg_apuracao_icms.apuracao_anterior), else 0
--   Items of notes of situation 'C' or 'G', or of situation codes '02' to '05', count nowhere. A state
--   gets a row when one of the four is not 0; an existing row keeps its key, its adjustment entries and
--   its payment fields and only these four columns change. A row of a state that no longer has figures
--   is set to 0 and deleted unless it has adjustment entries or payment data.
CREATE OR REPLACE PROCEDURE pkg_apuracao_icms_st.apurar_icms_st(p_id_apuracao_icms numeric)
  LANGUAGE plpgsql
  AS $$
DECLARE
  v_ap       korva_fis.apuracao_icms%ROWTYPE;
  v_anterior integer;
BEGIN
  CALL pkg_apuracao_icms.registra_chamada('pkg_apuracao_icms_st.apurar_icms_st',
    format('p_id_apuracao_icms=%s', p_id_apuracao_icms));
  CALL pkg_apuracao_icms.valida_apuracao_aberta(p_id_apuracao_icms);
  SELECT * INTO v_ap FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = p_id_apuracao_icms;
  v_anterior := pkg_apuracao_icms.apuracao_anterior(p_id_apuracao_icms);

  CREATE TEMP TABLE IF NOT EXISTS tmp_apuracao_st (
    uf char(2) PRIMARY KEY, saida numeric, entrada numeric, devolucao numeric, anterior numeric
  ) ON COMMIT DROP;
  DELETE FROM tmp_apuracao_st;

  INSERT INTO tmp_apuracao_st (uf, saida, entrada, devolucao, anterior)
  SELECT m.uf, sum(m.saida), sum(m.entrada), sum(m.devolucao), sum(m.anterior)
    FROM (
      SELECT coalesce(s.uf, e.uf) AS uf, s.valor_icms_st AS saida, 0 AS entrada, 0 AS devolucao, 0 AS anterior
        FROM korva_fis.v_nota_saida_icms s
        JOIN korva_fis.empresa e ON e.codigo_empresa = s.codigo_empresa
       WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(v_ap.codigo_empresa, 1))
         AND s.data_emissao BETWEEN v_ap.data_inicial AND v_ap.data_final
         AND coalesce(s.situacao_nfe, 'A') NOT IN ('C', 'G')
         AND coalesce(s.cod_sit, '00') NOT IN ('02', '03', '04', '05')
      UNION ALL
      SELECT coalesce(n.uf, e.uf),
             0,
             CASE WHEN n.cfop IN (1603, 2603) THEN n.valor_icms_st ELSE 0 END,
             CASE WHEN n.cfop IN (1201, 1202, 1203, 1204, 1410, 1411, 2201, 2202, 2203, 2204, 2410, 2411)
                  THEN n.valor_icms_st ELSE 0 END,
             0
        FROM korva_fis.v_nota_entrada_icms n
        JOIN korva_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
       WHERE n.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(v_ap.codigo_empresa, 1))
         AND n.data_saida_entrada BETWEEN v_ap.data_inicial AND v_ap.data_final
         AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')
         AND coalesce(n.cod_sit, '00') NOT IN ('02', '03', '04', '05')
      UNION ALL
      SELECT a.uf, 0, 0, 0, coalesce(a.saldo_credor_transportar, 0)
        FROM korva_fis.apuracao_icms_st a
       WHERE a.id_apuracao_icms = v_anterior
    ) m
   WHERE m.uf IS NOT NULL
   GROUP BY m.uf
  HAVING sum(coalesce(m.saida, 0)) <> 0 OR sum(coalesce(m.entrada, 0)) <> 0
      OR sum(coalesce(m.devolucao, 0)) <> 0 OR sum(coalesce(m.anterior, 0)) <> 0;

  UPDATE korva_fis.apuracao_icms_st a
     SET valor_saida = 0, valor_entrada = 0, valor_devolucao_icms_st = 0, saldo_credor_periodo_anterior = 0
   WHERE a.id_apuracao_icms = p_id_apuracao_icms
     AND a.uf NOT IN (SELECT t.uf FROM tmp_apuracao_st t);
  DELETE FROM korva_fis.apuracao_icms_st a
   WHERE a.id_apuracao_icms = p_id_apuracao_icms
     AND a.uf NOT IN (SELECT t.uf FROM tmp_apuracao_st t)
     AND NOT EXISTS (SELECT 1 FROM korva_fis.apuracao_icms_st_item i WHERE i.id_apuracao_icms_st = a.id_apuracao_icms_st)
     AND a.codigo_receita_efd IS NULL AND a.data_vencimento_recolher IS NULL
     AND coalesce(a.id_tabela_obrigacao_icms, 0) = 0;

  INSERT INTO korva_fis.apuracao_icms_st
         (id_apuracao_icms, uf, valor_saida, valor_entrada, valor_devolucao_icms_st, saldo_credor_periodo_anterior)
  SELECT p_id_apuracao_icms, t.uf, coalesce(t.saida, 0), coalesce(t.entrada, 0), coalesce(t.devolucao, 0),
         coalesce(t.anterior, 0)
    FROM tmp_apuracao_st t
  ON CONFLICT (id_apuracao_icms, uf) DO UPDATE
     SET valor_saida = EXCLUDED.valor_saida,
         valor_entrada = EXCLUDED.valor_entrada,
         valor_devolucao_icms_st = EXCLUDED.valor_devolucao_icms_st,
         saldo_credor_periodo_anterior = EXCLUDED.saldo_credor_periodo_anterior;

  DELETE FROM tmp_apuracao_st;
END $$;
