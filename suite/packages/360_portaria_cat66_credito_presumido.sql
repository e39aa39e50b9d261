-- pkg_apuracao_icms: the CAT 66/2018 document adjustments and the bulk change of the presumed credit.
--
-- atualiza_portaria_cat66(p_codigo_empresa, p_id_apuracao_icms, p_data_inicial, p_data_final,
--                         p_consolidar_empresa_cnpj, p_tipo_nota)
--   The apuração must exist and be open. Its CAT 66 adjustments (korva_nfe.nota_fiscal_ajuste of
--   tipo_ajuste 'PC') of the kind p_tipo_nota ('S' outputs by issue date, 'E' entries by entry date) are
--   deleted with their book observations and written again: for every line of a note of the company
--   group (note, CST, CFOP and ICMS rate) whose other-ICMS amount (valor_icms_outras, what the GIA shows
--   as "Outras" and C190 has no field for) does not add up to 0, one adjustment with that sum in
--   outros_valores, the line's rate, base and ICMS 0, the adjustment code of the company's book
--   parameters (codigo_ajuste_cat66_saida or _entrada), the description "Portaria CAT 66/2018 - Outras"
--   and a book observation of the note. Nothing is written while the company has no code for the kind.
--   Notes of situation 'C' or 'G', or of situation codes '02' to '05', are left out.
--
-- altera_credpresumido_outorgado(p_atualiza_cod_ajuste_doc, p_cod_ajuste_doc, p_atualiza_cod_ajuste_apura,
--     p_cod_ajuste_apuracao, p_atualiza_historico, p_codigo_historico, p_atualiza_aliquota, p_aliquota,
--     p_atualiza_base_valor, tipo)
--   Changes the presumed-credit columns of the items listed in korva.clausula_in under key 99 (their
--   id_item_nota in numero): outputs when tipo is 'S', entries otherwise. Each option whose flag is 1
--   sets its column: the document adjustment code and the apuração adjustment code (an empty text
--   stores null), the history code (0 stores null; any other code must exist), the rate (empty is 0).
--   With p_atualiza_base_valor 1 the base becomes the item's ICMS base and the value the base times the
--   item's (new) rate, rounded to cents. The caller commits.

CREATE OR REPLACE PROCEDURE pkg_apuracao_icms.atualiza_portaria_cat66(
    p_codigo_empresa numeric, p_id_apuracao_icms numeric, p_data_inicial date, p_data_final date,
    p_consolidar_empresa_cnpj numeric, p_tipo_nota text)
  LANGUAGE plpgsql
  AS $$
DECLARE
  v_codigo varchar;
  r        record;
  v_obs    integer;
BEGIN
  CALL pkg_apuracao_icms.registra_chamada('pkg_apuracao_icms.atualiza_portaria_cat66',
    format('p_codigo_empresa=%s, p_id_apuracao_icms=%s, p_data_inicial=%s, p_data_final=%s, '
           'p_consolidar_empresa_cnpj=%s, p_tipo_nota=%s', p_codigo_empresa, p_id_apuracao_icms,
           p_data_inicial, p_data_final, p_consolidar_empresa_cnpj, p_tipo_nota));
  IF upper(coalesce(p_tipo_nota, '')) NOT IN ('S', 'E') THEN
    RAISE EXCEPTION 'Tipo de nota inválido: % (use S para saídas ou E para entradas).', p_tipo_nota;
  END IF;
  CALL pkg_apuracao_icms.valida_apuracao_aberta(p_id_apuracao_icms);

  DELETE FROM korva_fis.observacao_livro o
   WHERE o.id_observacao_livro IN (
           SELECT a.id_observacao_livro FROM korva_nfe.nota_fiscal_ajuste a
            WHERE a.id_apuracao_icms = p_id_apuracao_icms AND a.tipo_ajuste = 'PC'
              AND a.tipo_nota = upper(p_tipo_nota));
  DELETE FROM korva_nfe.nota_fiscal_ajuste a
   WHERE a.id_apuracao_icms = p_id_apuracao_icms AND a.tipo_ajuste = 'PC' AND a.tipo_nota = upper(p_tipo_nota);

  SELECT CASE upper(p_tipo_nota) WHEN 'S' THEN p.codigo_ajuste_cat66_saida ELSE p.codigo_ajuste_cat66_entrada END
    INTO v_codigo
    FROM korva_fis.parametro_livros p
   WHERE p.codigo_empresa = p_codigo_empresa;
  IF v_codigo IS NULL THEN
    RETURN;
  END IF;

  FOR r IN
    SELECT l.id_nota_fiscal, l.cst_icms, l.cfop, l.aliquota_icms, sum(l.valor_icms_outras) AS outras
      FROM (
        SELECT s.id_nota_fiscal, s.cst_icms, s.cfop, coalesce(s.aliquota_icms, 0) AS aliquota_icms,
               coalesce(s.valor_icms_outras, 0) AS valor_icms_outras
          FROM korva_fis.v_nota_saida_icms s
         WHERE upper(p_tipo_nota) = 'S'
           AND s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_consolidar_empresa_cnpj))
           AND s.data_emissao BETWEEN p_data_inicial AND p_data_final
           AND coalesce(s.situacao_nfe, 'A') NOT IN ('C', 'G')
           AND coalesce(s.cod_sit, '00') NOT IN ('02', '03', '04', '05')
           AND s.cfop IS NOT NULL
        UNION ALL
        SELECT e.id_nota_fiscal, e.cst_icms, e.cfop, coalesce(e.aliquota_icms, 0), coalesce(e.valor_icms_outras, 0)
          FROM korva_fis.v_nota_entrada_icms e
         WHERE upper(p_tipo_nota) = 'E'
           AND e.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_consolidar_empresa_cnpj))
           AND e.data_saida_entrada BETWEEN p_data_inicial AND p_data_final
           AND coalesce(e.situacao_nfe, 'A') NOT IN ('C', 'G')
           AND coalesce(e.cod_sit, '00') NOT IN ('02', '03', '04', '05')
           AND e.cfop IS NOT NULL
      ) l
     GROUP BY l.id_nota_fiscal, l.cst_icms, l.cfop, l.aliquota_icms
    HAVING sum(l.valor_icms_outras) <> 0
     ORDER BY l.id_nota_fiscal, l.cst_icms, l.cfop, l.aliquota_icms
  LOOP
    INSERT INTO korva_fis.observacao_livro (id_nota_fiscal, observacao)
    VALUES (r.id_nota_fiscal, 'Portaria CAT 66/2018 - Outras')
    RETURNING id_observacao_livro INTO v_obs;
    INSERT INTO korva_nfe.nota_fiscal_ajuste
           (id_apuracao_icms, id_nota_fiscal, tipo_nota, cfop, cst, tipo_ajuste, cod_ajuste, decricao,
            aliquota_icms, base_calculo_icms, valor_icms, outros_valores, id_observacao_livro)
    VALUES (p_id_apuracao_icms, r.id_nota_fiscal, upper(p_tipo_nota), r.cfop, r.cst_icms, 'PC', v_codigo,
            'Portaria CAT 66/2018 - Outras', r.aliquota_icms, 0, 0, r.outras, v_obs);
  END LOOP;
END $$;

CREATE OR REPLACE PROCEDURE pkg_apuracao_icms.altera_credpresumido_outorgado(
    p_atualiza_cod_ajuste_doc numeric, p_cod_ajuste_doc text, p_atualiza_cod_ajuste_apura numeric,
    p_cod_ajuste_apuracao text, p_atualiza_historico numeric, p_codigo_historico numeric,
    p_atualiza_aliquota numeric, p_aliquota numeric, p_atualiza_base_valor numeric, tipo text)
  LANGUAGE plpgsql
  AS $$
DECLARE
  v_tipo      text := upper(coalesce(altera_credpresumido_outorgado.tipo, ''));
  v_historico integer := nullif(coalesce(p_codigo_historico, 0), 0);
  v_cod_doc   text := nullif(btrim(coalesce(p_cod_ajuste_doc, '')), '');
  v_cod_apur  text := nullif(btrim(coalesce(p_cod_ajuste_apuracao, '')), '');
BEGIN
  CALL pkg_apuracao_icms.registra_chamada('pkg_apuracao_icms.altera_credpresumido_outorgado',
    format('p_atualiza_cod_ajuste_doc=%s, p_cod_ajuste_doc=%s, p_atualiza_cod_ajuste_apura=%s, '
           'p_cod_ajuste_apuracao=%s, p_atualiza_historico=%s, p_codigo_historico=%s, p_atualiza_aliquota=%s, '
           'p_aliquota=%s, p_atualiza_base_valor=%s, tipo=%s', p_atualiza_cod_ajuste_doc, p_cod_ajuste_doc,
           p_atualiza_cod_ajuste_apura, p_cod_ajuste_apuracao, p_atualiza_historico, p_codigo_historico,
           p_atualiza_aliquota, p_aliquota, p_atualiza_base_valor, v_tipo));
  IF p_atualiza_historico = 1 AND v_historico IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM korva_fis.historico_icms h WHERE h.id_historico_icms = v_historico) THEN
    RAISE EXCEPTION 'Código Histórico % inválido ou não cadastrado.', v_historico;
  END IF;

  IF v_tipo = 'S' THEN
    UPDATE korva_fis.v_nota_saida_icms i
       SET cod_ajuste_credito_presumido  = CASE WHEN p_atualiza_cod_ajuste_doc = 1 THEN v_cod_doc
                                                ELSE i.cod_ajuste_credito_presumido END,
           cod_ajuste_presumido_apuracao = CASE WHEN p_atualiza_cod_ajuste_apura = 1 THEN v_cod_apur
                                                ELSE i.cod_ajuste_presumido_apuracao END,
           id_historico_cred_presumido   = CASE WHEN p_atualiza_historico = 1 THEN v_historico
                                                ELSE i.id_historico_cred_presumido END,
           aliquota_credito_presumido    = CASE WHEN p_atualiza_aliquota = 1 THEN coalesce(p_aliquota, 0)
                                                ELSE i.aliquota_credito_presumido END
     WHERE i.id_item_nota IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 99);
    IF p_atualiza_base_valor = 1 THEN
      UPDATE korva_fis.v_nota_saida_icms i
         SET base_credito_presumido  = coalesce(i.base_calculo_icms, 0),
             valor_credito_presumido = round(coalesce(i.base_calculo_icms, 0)
                                             * coalesce(i.aliquota_credito_presumido, 0) / 100, 2)
       WHERE i.id_item_nota IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 99);
    END IF;
  ELSE
    UPDATE korva_fis.v_nota_entrada_icms i
       SET cod_ajuste_credito_presumido  = CASE WHEN p_atualiza_cod_ajuste_doc = 1 THEN v_cod_doc
                                                ELSE i.cod_ajuste_credito_presumido END,
           cod_ajuste_presumido_apuracao = CASE WHEN p_atualiza_cod_ajuste_apura = 1 THEN v_cod_apur
                                                ELSE i.cod_ajuste_presumido_apuracao END,
           id_historico_cred_presumido   = CASE WHEN p_atualiza_historico = 1 THEN v_historico
                                                ELSE i.id_historico_cred_presumido END,
           aliquota_credito_presumido    = CASE WHEN p_atualiza_aliquota = 1 THEN coalesce(p_aliquota, 0)
                                                ELSE i.aliquota_credito_presumido END
     WHERE i.id_item_nota IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 99);
    IF p_atualiza_base_valor = 1 THEN
      UPDATE korva_fis.v_nota_entrada_icms i
         SET base_credito_presumido  = coalesce(i.base_calculo_icms, 0),
             valor_credito_presumido = round(coalesce(i.base_calculo_icms, 0)
                                             * coalesce(i.aliquota_credito_presumido, 0) / 100, 2)
       WHERE i.id_item_nota IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 99);
    END IF;
  END IF;
END $$;
