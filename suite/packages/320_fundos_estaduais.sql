-- State funds of pkg_apuracao_icms: FEEF, FUNDERSUL and FUNDEINFRA, written as automatic entries
-- (automatico 1) of the apuração A: the partial p_id_apuracao_parcial when it is above 0, else the
-- principal p_id_apuracao_icms. A must exist and be open. Each run deletes the entries of its fund that
-- an earlier run wrote in A and writes them again; manual entries are left as they are. Items of notes
-- of situation 'C' (cancelled) or 'G' (denied), or of situation codes '02' to '05', count nowhere. For a
-- principal period the outputs dated within one of its partial apurações are left out: those days are
-- the partial's (the principal's book counts the partial's entries; FUNDEINFRA carries them).
--
-- apurar_feef(codigo_empresa, p_data_inicio, p_data_fim, p_id_apuracao_icms, p_id_apuracao_parcial,
--             p_consolidar_empresa_cnpj)
--   With the company's book parameters percentual_feef above 0 and id_historico_feef set: one entry of
--   origem 'F' under that history, of percentual_feef % (rounded to cents) of the tax benefits of the
--   period's outputs of the company group, that is their presumed credit (valor_credito_presumido)
--   plus their relieved ICMS (valor_desoneracao_icms); due on day 5 of the month after the period.
--
-- apurar_fundersul(the same six arguments)
--   Only for periods starting on or after 01/03/2019. With the company's id_historico_fundersul set:
--   one entry of origem 'U' under that history with the sum of valor_fundersul of the period's outputs
--   of the company group; its due date is the one the previous FUNDERSUL entry of A had (the user may
--   have changed it), else day 10 of the month after the period.
--
-- apurar_fundeinfra(codigo_empresa, p_data_inicio, p_data_fim, p_id_apuracao_icms, p_id_apuracao_parcial,
--                   p_data_vencimento)
--   Only when the company's sales parameters have gerar_contribuicao_fundeinfra 1 and
--   recolhimento_fundeinfra 'A'. The period's outputs of the company with valor_fundeinfra above 0,
--   grouped by the FUNDEINFRA adjustment of their order category for the company's state
--   (korva_ven.categoria_ajustes_efd, finalidade 'FI'): one entry of origem 'I' per history code and
--   document adjustment code, with the sum of valor_fundeinfra, due on p_data_vencimento (or, when that
--   is empty or before 1901, on calcula_vencimento_fundeinfra of the company and the period end). For
--   a partial apuração each entry is also carried into the principal (id_apuracao_icms_item_parcial =
--   the partial's entry), and the carried copies of an earlier run are deleted with their source.
--
-- calcula_vencimento_fundeinfra(company, date)
--   Day dia_vencimento_fundeinfra (20 when the company has none) of the month after the date's month,
--   the month's last day when it is shorter, moved to the next Monday when it falls on a Saturday or a
--   Sunday.

CREATE OR REPLACE PROCEDURE pkg_apuracao_icms.apurar_feef(
    codigo_empresa numeric, p_data_inicio date, p_data_fim date, p_id_apuracao_icms numeric,
    p_id_apuracao_parcial numeric, p_consolidar_empresa_cnpj numeric)
  LANGUAGE plpgsql
  AS $$
#variable_conflict use_column
DECLARE
  v_empresa integer := apurar_feef.codigo_empresa;
  v_alvo    integer := CASE WHEN coalesce(p_id_apuracao_parcial, 0) > 0 THEN p_id_apuracao_parcial
                            ELSE p_id_apuracao_icms END;
  v_par     korva_fis.parametro_livros%ROWTYPE;
  v_base    numeric;
  v_valor   numeric;
BEGIN
  CALL pkg_apuracao_icms.registra_chamada('pkg_apuracao_icms.apurar_feef',
    format('codigo_empresa=%s, p_data_inicio=%s, p_data_fim=%s, p_id_apuracao_icms=%s, '
           'p_id_apuracao_parcial=%s, p_consolidar_empresa_cnpj=%s', v_empresa, p_data_inicio, p_data_fim,
           p_id_apuracao_icms, p_id_apuracao_parcial, p_consolidar_empresa_cnpj));
  CALL pkg_apuracao_icms.valida_apuracao_aberta(v_alvo);

  DELETE FROM korva_fis.apuracao_icms_item
   WHERE id_apuracao_icms = v_alvo AND origem = 'F' AND automatico = 1;

  SELECT * INTO v_par FROM korva_fis.parametro_livros WHERE codigo_empresa = v_empresa;
  IF NOT FOUND OR coalesce(v_par.percentual_feef, 0) <= 0 OR v_par.id_historico_feef IS NULL THEN
    RETURN;
  END IF;

  SELECT coalesce(sum(coalesce(s.valor_credito_presumido, 0) + coalesce(s.valor_desoneracao_icms, 0)), 0)
    INTO v_base
    FROM korva_fis.v_nota_saida_icms s
   WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(v_empresa, p_consolidar_empresa_cnpj))
     AND s.data_emissao BETWEEN p_data_inicio AND p_data_fim
     AND coalesce(s.situacao_nfe, 'A') NOT IN ('C', 'G')
     AND coalesce(s.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND (v_alvo <> p_id_apuracao_icms OR NOT pkg_apuracao_icms.data_em_parcial(p_id_apuracao_icms, s.data_emissao));
  v_valor := round(v_base * v_par.percentual_feef / 100, 2);
  IF v_valor > 0 THEN
    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms, id_historico_icms, codigo_ajuste, observacao, valor, origem, automatico,
            data_vencimento)
    SELECT v_alvo, h.id_historico_icms, h.codigo_ajuste,
           'FEEF: ' || trim_scale(v_par.percentual_feef) || '% dos benefícios fiscais das saídas', v_valor,
           'F', 1, (date_trunc('month', p_data_fim) + interval '1 month 4 days')::date
      FROM korva_fis.historico_icms h
     WHERE h.id_historico_icms = v_par.id_historico_feef;
  END IF;
END $$;

CREATE OR REPLACE PROCEDURE pkg_apuracao_icms.apurar_fundersul(
    codigo_empresa numeric, p_data_inicio date, p_data_fim date, p_id_apuracao_icms numeric,
    p_id_apuracao_parcial numeric, p_consolidar_empresa_cnpj numeric)
  LANGUAGE plpgsql
  AS $$
#variable_conflict use_column
DECLARE
  v_empresa integer := apurar_fundersul.codigo_empresa;
  v_alvo    integer := CASE WHEN coalesce(p_id_apuracao_parcial, 0) > 0 THEN p_id_apuracao_parcial
                            ELSE p_id_apuracao_icms END;
  v_hist    integer;
  v_venc    date;
  v_valor   numeric;
BEGIN
  CALL pkg_apuracao_icms.registra_chamada('pkg_apuracao_icms.apurar_fundersul',
    format('codigo_empresa=%s, p_data_inicio=%s, p_data_fim=%s, p_id_apuracao_icms=%s, '
           'p_id_apuracao_parcial=%s, p_consolidar_empresa_cnpj=%s', v_empresa, p_data_inicio, p_data_fim,
           p_id_apuracao_icms, p_id_apuracao_parcial, p_consolidar_empresa_cnpj));
  IF p_data_inicio < DATE '2019-03-01' THEN
    RETURN;
  END IF;
  CALL pkg_apuracao_icms.valida_apuracao_aberta(v_alvo);

  SELECT i.data_vencimento INTO v_venc
    FROM korva_fis.apuracao_icms_item i
   WHERE i.id_apuracao_icms = v_alvo AND i.origem = 'U' AND i.automatico = 1 AND i.data_vencimento IS NOT NULL
   ORDER BY i.id_apuracao_icms_item
   LIMIT 1;
  DELETE FROM korva_fis.apuracao_icms_item
   WHERE id_apuracao_icms = v_alvo AND origem = 'U' AND automatico = 1;

  SELECT p.id_historico_fundersul INTO v_hist FROM korva_fis.parametro_livros p WHERE p.codigo_empresa = v_empresa;
  IF v_hist IS NULL THEN
    RETURN;
  END IF;

  SELECT coalesce(sum(s.valor_fundersul), 0) INTO v_valor
    FROM korva_fis.v_nota_saida_icms s
   WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(v_empresa, p_consolidar_empresa_cnpj))
     AND s.data_emissao BETWEEN p_data_inicio AND p_data_fim
     AND coalesce(s.situacao_nfe, 'A') NOT IN ('C', 'G')
     AND coalesce(s.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND (v_alvo <> p_id_apuracao_icms OR NOT pkg_apuracao_icms.data_em_parcial(p_id_apuracao_icms, s.data_emissao));
  IF v_valor > 0 THEN
    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms, id_historico_icms, codigo_ajuste, observacao, valor, origem, automatico,
            data_vencimento)
    SELECT v_alvo, h.id_historico_icms, h.codigo_ajuste, 'Recolhimento da contribuição destinada ao FUNDERSUL',
           v_valor, 'U', 1, coalesce(v_venc, (date_trunc('month', p_data_fim) + interval '1 month 9 days')::date)
      FROM korva_fis.historico_icms h
     WHERE h.id_historico_icms = v_hist;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_apuracao_icms.calcula_vencimento_fundeinfra(p_codigo_empresa numeric,
                                                                           p_data timestamp)
  RETURNS date
  LANGUAGE sql STABLE
  AS $$
    WITH d AS (
      SELECT least((date_trunc('month', p_data) + interval '1 month')::date
                     + (coalesce((SELECT p.dia_vencimento_fundeinfra FROM korva_ven.parametros p
                                   WHERE p.codigo_empresa = p_codigo_empresa), 20)::integer - 1),
                   (date_trunc('month', p_data) + interval '2 months - 1 day')::date) AS dia
    )
    SELECT CASE extract(isodow FROM d.dia)
             WHEN 6 THEN d.dia + 2
             WHEN 7 THEN d.dia + 1
             ELSE d.dia
           END
      FROM d
     WHERE p_data IS NOT NULL
  $$;

CREATE OR REPLACE PROCEDURE pkg_apuracao_icms.apurar_fundeinfra(
    codigo_empresa numeric, p_data_inicio date, p_data_fim date, p_id_apuracao_icms numeric,
    p_id_apuracao_parcial numeric, p_data_vencimento date)
  LANGUAGE plpgsql
  AS $$
#variable_conflict use_column
DECLARE
  v_empresa integer := apurar_fundeinfra.codigo_empresa;
  v_parcial boolean := coalesce(p_id_apuracao_parcial, 0) > 0;
  v_alvo    integer := CASE WHEN coalesce(p_id_apuracao_parcial, 0) > 0 THEN p_id_apuracao_parcial
                            ELSE p_id_apuracao_icms END;
  v_venc    date;
BEGIN
  CALL pkg_apuracao_icms.registra_chamada('pkg_apuracao_icms.apurar_fundeinfra',
    format('codigo_empresa=%s, p_data_inicio=%s, p_data_fim=%s, p_id_apuracao_icms=%s, '
           'p_id_apuracao_parcial=%s, p_data_vencimento=%s', v_empresa, p_data_inicio, p_data_fim,
           p_id_apuracao_icms, p_id_apuracao_parcial, p_data_vencimento));
  CALL pkg_apuracao_icms.valida_apuracao_aberta(v_alvo);

  v_venc := CASE WHEN p_data_vencimento IS NULL OR p_data_vencimento < DATE '1901-01-01'
                 THEN pkg_apuracao_icms.calcula_vencimento_fundeinfra(v_empresa, p_data_fim)
                 ELSE p_data_vencimento END;

  IF v_parcial THEN
    DELETE FROM korva_fis.apuracao_icms_item c
     WHERE c.id_apuracao_icms = p_id_apuracao_icms
       AND c.id_apuracao_icms_item_parcial IN (
             SELECT o.id_apuracao_icms_item FROM korva_fis.apuracao_icms_item o
              WHERE o.id_apuracao_icms = v_alvo AND o.origem = 'I' AND o.automatico = 1);
  END IF;
  DELETE FROM korva_fis.apuracao_icms_item
   WHERE id_apuracao_icms = v_alvo AND origem = 'I' AND automatico = 1 AND id_apuracao_icms_item_parcial IS NULL;

  IF NOT EXISTS (SELECT 1 FROM korva_ven.parametros p
                  WHERE p.codigo_empresa = v_empresa
                    AND p.gerar_contribuicao_fundeinfra = 1 AND p.recolhimento_fundeinfra = 'A') THEN
    RETURN;
  END IF;

  INSERT INTO korva_fis.apuracao_icms_item
         (id_apuracao_icms, id_historico_icms, codigo_ajuste, observacao, valor, origem, automatico,
          data_vencimento)
  SELECT v_alvo, c.id_historico_icms, c.codigo_ajuste_doc_fiscal, 'Contribuição ao FUNDEINFRA',
         sum(s.valor_fundeinfra), 'I', 1, v_venc
    FROM korva_fis.v_nota_saida_icms s
    JOIN korva_fis.empresa e ON e.codigo_empresa = s.codigo_empresa
    JOIN korva_ven.categoria_ajustes_efd c
      ON c.id_categoria_pedido = s.id_categoria_pedido AND c.uf = e.uf AND c.finalidade = 'FI'
   WHERE s.codigo_empresa = v_empresa
     AND s.data_emissao BETWEEN p_data_inicio AND p_data_fim
     AND coalesce(s.situacao_nfe, 'A') NOT IN ('C', 'G')
     AND coalesce(s.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND s.valor_fundeinfra > 0
     AND (v_parcial OR NOT pkg_apuracao_icms.data_em_parcial(p_id_apuracao_icms, s.data_emissao))
   GROUP BY c.id_historico_icms, c.codigo_ajuste_doc_fiscal;

  IF v_parcial THEN
    INSERT INTO korva_fis.apuracao_icms_item
           (id_apuracao_icms, id_historico_icms, codigo_ajuste, observacao, valor, origem, automatico,
            data_vencimento, id_apuracao_icms_item_parcial)
    SELECT p_id_apuracao_icms, o.id_historico_icms, o.codigo_ajuste, o.observacao, o.valor, 'I', 1,
           o.data_vencimento, o.id_apuracao_icms_item
      FROM korva_fis.apuracao_icms_item o
     WHERE o.id_apuracao_icms = v_alvo AND o.origem = 'I' AND o.automatico = 1
       AND o.id_apuracao_icms_item_parcial IS NULL;
  END IF;
END $$;
