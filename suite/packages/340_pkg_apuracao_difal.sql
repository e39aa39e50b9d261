-- Package pkg_apuracao_difal: the DIFAL and FCP ledgers of an apuração, one row per state and origem
-- ('D' DIFAL, 'F' FCP).
--
-- apurar_difal(p_id_apuracao_icms)
--   For the apuração (a principal period or a partial; it must exist and be open), over the documents
--   of its company group in its dates, per state of the partner:
--     'D' row: valor_saida_difal    the destination state's share of the outputs
--                                   (vlr_icms_inter_uf_destino_tot), by issue date
--              valor_entrada_difal  the same share of the entries returning such sales (CFOP 1201 to
--                                   1204, 1410, 1411, 2201 to 2204, 2410, 2411), by entry date
--     'F' row: valor_saida_fcp, valor_entrada_fcp   the same with the FCP amounts (vlr_combate_pobreza_tot)
--     both:    saldo_credor_periodo_anterior  the saldo_credor_transportar of the same state and origem in
--                                   the apuração that opens this one, else 0
--   The other share columns of a row stay 0 (a DIFAL row has no FCP amounts and the other way round).
--   Items of notes of situation 'C' or 'G', or of situation codes '02' to '05', count nowhere. A state and
--   origem get a row when one of its figures is not 0; an existing row keeps its key, entries and payment
--   fields. Then, for every row of the apuração, with its adjustment entries by category:
--     total debit  TD = valor_saida_difal + valor_saida_fcp + credit reversals + other debits
--     total credit TC = valor_entrada (of its origem) + debit reversals + other credits + balance brought
--                       forward + valor_devolucao_difal
--     deducao = deduction entries; imposto_recolher = TD - TC - deducao (negative: a credit to carry);
--     saldo_devedor = TD - TC when positive, else 0
--   A row that no longer has figures is deleted unless it has entries or payment data.
CREATE OR REPLACE PROCEDURE pkg_apuracao_difal.apurar_difal(p_id_apuracao_icms numeric)
  LANGUAGE plpgsql
  AS $$
DECLARE
  v_ap       korva_fis.apuracao_icms%ROWTYPE;
  v_anterior integer;
BEGIN
  CALL pkg_apuracao_icms.registra_chamada('pkg_apuracao_difal.apurar_difal',
    format('p_id_apuracao_icms=%s', p_id_apuracao_icms));
  CALL pkg_apuracao_icms.valida_apuracao_aberta(p_id_apuracao_icms);
  SELECT * INTO v_ap FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = p_id_apuracao_icms;
  v_anterior := pkg_apuracao_icms.apuracao_anterior(p_id_apuracao_icms);

  CREATE TEMP TABLE IF NOT EXISTS tmp_apuracao_difal (
    uf char(2), origem char(1), saida numeric, entrada numeric, anterior numeric, PRIMARY KEY (uf, origem)
  ) ON COMMIT DROP;
  DELETE FROM tmp_apuracao_difal;

  INSERT INTO tmp_apuracao_difal (uf, origem, saida, entrada, anterior)
  SELECT m.uf, m.origem, sum(m.saida), sum(m.entrada), sum(m.anterior)
    FROM (
      SELECT coalesce(s.uf, e.uf) AS uf, o.origem,
             CASE o.origem WHEN 'D' THEN s.vlr_icms_inter_uf_destino_tot ELSE s.vlr_combate_pobreza_tot END AS saida,
             0 AS entrada, 0 AS anterior
        FROM korva_fis.v_nota_saida_icms s
        JOIN korva_fis.empresa e ON e.codigo_empresa = s.codigo_empresa
       CROSS JOIN (VALUES ('D'), ('F')) o(origem)
       WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(v_ap.codigo_empresa, 1))
         AND s.data_emissao BETWEEN v_ap.data_inicial AND v_ap.data_final
         AND coalesce(s.situacao_nfe, 'A') NOT IN ('C', 'G')
         AND coalesce(s.cod_sit, '00') NOT IN ('02', '03', '04', '05')
      UNION ALL
      SELECT coalesce(n.uf, e.uf), o.origem, 0,
             CASE o.origem WHEN 'D' THEN n.vlr_icms_inter_uf_destino_tot ELSE n.vlr_combate_pobreza_tot END, 0
        FROM korva_fis.v_nota_entrada_icms n
        JOIN korva_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
       CROSS JOIN (VALUES ('D'), ('F')) o(origem)
       WHERE n.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(v_ap.codigo_empresa, 1))
         AND n.data_saida_entrada BETWEEN v_ap.data_inicial AND v_ap.data_final
         AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')
         AND coalesce(n.cod_sit, '00') NOT IN ('02', '03', '04', '05')
         AND n.cfop IN (1201, 1202, 1203, 1204, 1410, 1411, 2201, 2202, 2203, 2204, 2410, 2411)
      UNION ALL
      SELECT a.uf, a.origem, 0, 0, coalesce(a.saldo_credor_transportar, 0)
        FROM korva_fis.apuracao_difal a
       WHERE a.id_apuracao_icms = v_anterior
    ) m
   WHERE m.uf IS NOT NULL
   GROUP BY m.uf, m.origem
  HAVING sum(coalesce(m.saida, 0)) <> 0 OR sum(coalesce(m.entrada, 0)) <> 0 OR sum(coalesce(m.anterior, 0)) <> 0;

  UPDATE korva_fis.apuracao_difal a
     SET valor_saida_difal = 0, valor_saida_fcp = 0, valor_entrada_difal = 0, valor_entrada_fcp = 0,
         saldo_credor_periodo_anterior = 0
   WHERE a.id_apuracao_icms = p_id_apuracao_icms
     AND NOT EXISTS (SELECT 1 FROM tmp_apuracao_difal t WHERE t.uf = a.uf AND t.origem = a.origem);

  INSERT INTO korva_fis.apuracao_difal
         (id_apuracao_icms, uf, origem, valor_saida_difal, valor_saida_fcp, valor_entrada_difal,
          valor_entrada_fcp, saldo_credor_periodo_anterior)
  SELECT p_id_apuracao_icms, t.uf, t.origem,
         CASE t.origem WHEN 'D' THEN coalesce(t.saida, 0) ELSE 0 END,
         CASE t.origem WHEN 'F' THEN coalesce(t.saida, 0) ELSE 0 END,
         CASE t.origem WHEN 'D' THEN coalesce(t.entrada, 0) ELSE 0 END,
         CASE t.origem WHEN 'F' THEN coalesce(t.entrada, 0) ELSE 0 END,
         coalesce(t.anterior, 0)
    FROM tmp_apuracao_difal t
  ON CONFLICT (id_apuracao_icms, uf, origem) DO UPDATE
     SET valor_saida_difal = EXCLUDED.valor_saida_difal,
         valor_saida_fcp = EXCLUDED.valor_saida_fcp,
         valor_entrada_difal = EXCLUDED.valor_entrada_difal,
         valor_entrada_fcp = EXCLUDED.valor_entrada_fcp,
         saldo_credor_periodo_anterior = EXCLUDED.saldo_credor_periodo_anterior;

  DELETE FROM korva_fis.apuracao_difal a
   WHERE a.id_apuracao_icms = p_id_apuracao_icms
     AND NOT EXISTS (SELECT 1 FROM tmp_apuracao_difal t WHERE t.uf = a.uf AND t.origem = a.origem)
     AND NOT EXISTS (SELECT 1 FROM korva_fis.apuracao_difal_item i WHERE i.id_apuracao_difal = a.id_apuracao_difal)
     AND a.codigo_receita_efd IS NULL AND a.data_vencimento_recolher IS NULL
     AND coalesce(a.id_tabela_obrigacao_icms, 0) = 0;

  UPDATE korva_fis.apuracao_difal a
     SET deducao = c.deducao,
         imposto_recolher = c.td - c.tc - c.deducao,
         saldo_devedor = greatest(c.td - c.tc, 0)
    FROM (
      SELECT d.id_apuracao_difal,
             coalesce(d.valor_saida_difal, 0) + coalesce(d.valor_saida_fcp, 0)
               + coalesce(l.estornos_credito, 0) + coalesce(l.outros_debitos, 0) AS td,
             CASE d.origem WHEN 'D' THEN coalesce(d.valor_entrada_difal, 0) ELSE coalesce(d.valor_entrada_fcp, 0) END
               + coalesce(l.estornos_debito, 0) + coalesce(l.outros_creditos, 0)
               + coalesce(d.saldo_credor_periodo_anterior, 0) + coalesce(d.valor_devolucao_difal, 0) AS tc,
             coalesce(l.deducao, 0) AS deducao
        FROM korva_fis.apuracao_difal d
        LEFT JOIN (
          SELECT i.id_apuracao_difal,
                 sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0) AS outros_debitos,
                 sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1) AS estornos_credito,
                 sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1) AS estornos_debito,
                 sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0) AS outros_creditos,
                 sum(i.valor) FILTER (WHERE h.tipo = 'E' AND h.estorno = 0) AS deducao
            FROM korva_fis.apuracao_difal_item i
            JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
           GROUP BY i.id_apuracao_difal
        ) l ON l.id_apuracao_difal = d.id_apuracao_difal
       WHERE d.id_apuracao_icms = p_id_apuracao_icms
    ) c
   WHERE a.id_apuracao_difal = c.id_apuracao_difal;

  DELETE FROM tmp_apuracao_difal;
END $$;
