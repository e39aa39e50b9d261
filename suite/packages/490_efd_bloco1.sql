-- What the registers of block 1 of the EFD ICMS/IPI file share, and the contingency sequence.
--
-- korva_nfe.sequencia_contingencia(inicio, fim, numero, empresa, serie, parametro): the last number
--   of the contingency sequence that starts at `numero`: the next number belongs to it while it is a
--   note of the company and series issued under the same contingency parameter in the period, or lies
--   in an NF-e number void of the company and series created in the period.
-- korva_fis.efd_numero_nota(documento): a note's number as a number, null when it is none.
-- korva_fis.efd_exportacoes_1100(empresa, inicio, fim, id_apuracao_icms): the export invoices of the
--   period (by bill-of-lading date, or clearance date when the period's utiliza_data_averbacao_1100
--   is 1) having a container of a finished order whose output note of the company group is not
--   cancelled ('02' to '05'); nat_exp 1 when a container is an indirect export.
-- korva_fis.efd_itens_1105(empresa, inicio, fim, id_apuracao_icms): per invoice of
--   efd_exportacoes_1100, the output note items of its containers' orders (cancelled notes only when
--   the period's considera_nota_cancelada_1100 is 1); chave_1105 orders them within the invoice.
-- korva_fis.efd_contingencia_1700(empresa, inicio, fim): the contingency ranges of register 1700:
--   own C100 notes of the company group issued in contingency (forma_emissao 'Contigencia' device
--   "02", 'FS-DA' device "01"), grouped by device, series, end of sequence and authorization;
--   chave_1700 orders them.
-- korva_fis.efd_valores_1400(empresa, inicio, fim, dipam_transporte): the DIPAM values per item,
--   municipality and unit; dipam_transporte 1 takes only transport notes whose order category has a
--   DIPAM parameter.
-- korva_fis.efd_cartoes_1601(empresa, inicio, fim, por_origem): the card and intermediary receipts;
--   por_origem 1 takes the bank movements of the origins the company's switches choose, with their own
--   value besides the receipts (origin 'R' excepted), and only agencies with a positive total;
--   por_origem 0 only movements of origin 'R', valued by their receipts, whatever the total.
-- The functions that read the company's documents take escopo last (default 1): the companies they
-- read, as pkg_apuracao_icms.empresas_grupo's second argument (the file's run value escopo_empresas).

CREATE OR REPLACE FUNCTION korva_fis.efd_numero_nota(p_documento varchar) RETURNS bigint
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CASE WHEN btrim(p_documento) ~ '^[0-9]{1,18}$' THEN CAST(btrim(p_documento) AS bigint) END $$;

CREATE OR REPLACE FUNCTION korva_nfe.sequencia_contingencia(p_inicio date, p_fim date, p_numero numeric,
                                                             p_empresa numeric, p_serie varchar, p_parametro numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE
  AS $$
DECLARE
  v_fim numeric := p_numero;
  v_inutilizado numeric;
BEGIN
  LOOP
    IF EXISTS (SELECT 1
                 FROM (SELECT n.documento, n.serie, n.codigo_empresa, n.data_emissao, n.id_parametros_nfe_contingencia
                         FROM korva_fis.v_nota_saida_icms n
                       UNION ALL
                       SELECT n.documento, n.serie, n.codigo_empresa, n.data_emissao, n.id_parametros_nfe_contingencia
                         FROM korva_fis.v_nota_entrada_icms n
                        WHERE n.emissao_propria = 1) n
                WHERE n.codigo_empresa = p_empresa
                  AND coalesce(btrim(n.serie), '') = coalesce(btrim(p_serie), '')
                  AND n.id_parametros_nfe_contingencia = p_parametro
                  AND n.data_emissao BETWEEN p_inicio AND p_fim
                  AND korva_fis.efd_numero_nota(n.documento) = v_fim + 1) THEN
      v_fim := v_fim + 1;
      CONTINUE;
    END IF;
    SELECT max(i.numero_final) INTO v_inutilizado
      FROM korva_mat.inutilizacao_nfe i
     WHERE i.codigo_empresa = p_empresa
       AND coalesce(btrim(i.serie), '') = coalesce(btrim(p_serie), '')
       AND CAST(i.data_criacao AS date) BETWEEN p_inicio AND p_fim
       AND v_fim + 1 BETWEEN i.numero_inicial AND i.numero_final;
    EXIT WHEN v_inutilizado IS NULL;
    v_fim := v_inutilizado;
  END LOOP;
  RETURN v_fim;
END
$$;

DROP FUNCTION IF EXISTS korva_fis.efd_exportacoes_1100(numeric, date, date, numeric);
CREATE OR REPLACE FUNCTION korva_fis.efd_exportacoes_1100(p_empresa numeric, p_inicio date, p_fim date,
                                                          p_id_apuracao_icms numeric, p_escopo numeric DEFAULT 1)
  RETURNS TABLE (id_invoice integer, nat_exp integer)
  LANGUAGE sql STABLE
  AS $$
    SELECT i.id_invoice,
           CASE WHEN EXISTS (SELECT 1 FROM korva_ven.container x
                              WHERE x.id_invoice = i.id_invoice AND x.exportacao_indireta = 1) THEN 1 ELSE 0 END
      FROM korva_ven.invoice i
      JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = p_id_apuracao_icms
     WHERE CASE WHEN coalesce(a.utiliza_data_averbacao_1100, 0) = 1 THEN i.data_averbacao_sd ELSE i.data_bl END
           BETWEEN p_inicio AND p_fim
       AND EXISTS (SELECT 1
                     FROM korva_ven.container c
                     JOIN korva_ven.ordem_venda o ON o.id_ordem_venda = c.id_ordem_venda AND o.situacao = 'F'
                     JOIN korva_mat.nota_saida ns ON ns.id_ordem_venda = o.id_ordem_venda
                     JOIN korva_fis.v_nota_saida_icms v ON v.id_nota_fiscal = ns.id_nota_fiscal
                    WHERE c.id_invoice = i.id_invoice
                      AND v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_empresa, p_escopo))
                      AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05'))
  $$;

DROP FUNCTION IF EXISTS korva_fis.efd_itens_1105(numeric, date, date, numeric);
CREATE OR REPLACE FUNCTION korva_fis.efd_itens_1105(p_empresa numeric, p_inicio date, p_fim date,
                                                    p_id_apuracao_icms numeric, p_escopo numeric DEFAULT 1)
  RETURNS TABLE (id_invoice integer, nat_exp integer, chave_1105 text, id_container integer, id_nota_fiscal integer,
                 cod_mod varchar, serie varchar, documento varchar, chave_nfe varchar, data_emissao date,
                 codigo_produto varchar)
  LANGUAGE sql STABLE
  AS $$
    SELECT e.id_invoice, e.nat_exp,
           lpad(CAST(c.id_container AS varchar), 10, '0') || lpad(CAST(v.id_item_nota AS varchar), 10, '0'),
           c.id_container, v.id_nota_fiscal, coalesce(nullif(btrim(v.modelo), ''), '55'), v.serie, v.documento,
           v.chave_nfe, v.data_emissao, v.codigo_produto
      FROM korva_fis.efd_exportacoes_1100(p_empresa, p_inicio, p_fim, p_id_apuracao_icms, p_escopo) e
      JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = p_id_apuracao_icms
      JOIN korva_ven.container c ON c.id_invoice = e.id_invoice
      JOIN korva_ven.ordem_venda o ON o.id_ordem_venda = c.id_ordem_venda AND o.situacao = 'F'
      JOIN korva_mat.nota_saida ns ON ns.id_ordem_venda = o.id_ordem_venda
      JOIN korva_fis.v_nota_saida_icms v ON v.id_nota_fiscal = ns.id_nota_fiscal
     WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_empresa, p_escopo))
       AND (coalesce(a.considera_nota_cancelada_1100, 0) = 1 OR coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05'))
  $$;

DROP FUNCTION IF EXISTS korva_fis.efd_contingencia_1700(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_contingencia_1700(p_empresa numeric, p_inicio date, p_fim date,
                                                           p_escopo numeric DEFAULT 1)
  RETURNS TABLE (chave_1700 text, cod_disp varchar, ser varchar, num_doc_ini bigint, num_doc_fim bigint,
                 num_aut varchar)
  LANGUAGE sql STABLE
  AS $$
    WITH notas AS (
      SELECT n.codigo_empresa, n.forma_emissao, n.serie, n.documento, n.id_parametros_nfe_contingencia,
             n.data_emissao AS data_periodo
        FROM korva_fis.v_nota_saida_icms n
       WHERE n.registro_efd = 'C100'
      UNION
      SELECT n.codigo_empresa, n.forma_emissao, n.serie, n.documento, n.id_parametros_nfe_contingencia,
             greatest(n.data_saida_entrada, n.data_emissao)
        FROM korva_fis.v_nota_entrada_icms n
       WHERE n.registro_efd = 'C100' AND n.emissao_propria = 1
    ), contingencia AS (
      SELECT CASE n.forma_emissao WHEN 'Contigencia' THEN '02' ELSE '01' END AS cod_disp,
             coalesce(btrim(n.serie), '') AS ser,
             korva_fis.efd_numero_nota(n.documento) AS numero,
             korva_nfe.sequencia_contingencia(p_inicio, p_fim, korva_fis.efd_numero_nota(n.documento),
                                              n.codigo_empresa, n.serie, n.id_parametros_nfe_contingencia) AS fim,
             coalesce(nullif(btrim(p.numero_autorizacao), ''), '0') AS num_aut
        FROM notas n
        LEFT JOIN korva_ven.parametros_nfe_contingencia p
          ON p.id_parametros_nfe_contingencia = n.id_parametros_nfe_contingencia
       WHERE n.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_empresa, p_escopo))
         AND n.forma_emissao IN ('Contigencia', 'FS-DA')
         AND n.data_periodo BETWEEN p_inicio AND p_fim
         AND korva_fis.efd_numero_nota(n.documento) IS NOT NULL
    )
    SELECT CAST(rpad(c.ser, 3) || lpad(CAST(min(c.numero) AS varchar), 12, '0') || lpad(CAST(c.fim AS varchar), 12, '0')
                || c.cod_disp || c.num_aut AS text) COLLATE "C",
           CAST(c.cod_disp AS varchar), CAST(c.ser AS varchar), min(c.numero), CAST(c.fim AS bigint),
           CAST(c.num_aut AS varchar)
      FROM contingencia c
     GROUP BY c.cod_disp, c.ser, c.fim, c.num_aut
  $$;

DROP FUNCTION IF EXISTS korva_fis.efd_valores_1400(numeric, date, date, numeric);
CREATE OR REPLACE FUNCTION korva_fis.efd_valores_1400(p_empresa numeric, p_inicio date, p_fim date,
                                                      p_dipam_transporte numeric, p_escopo numeric DEFAULT 1)
  RETURNS TABLE (cod_item_ipm varchar, mun varchar, unidade_medida varchar, valor numeric)
  LANGUAGE sql STABLE
  AS $$
    WITH empresa AS (
      SELECT e.uf FROM korva_fis.empresa e WHERE e.codigo_empresa = p_empresa
    ), entradas AS (
      SELECT coalesce(nullif(btrim(d.codigo_ipm), ''), v.codigo_produto, 'M' || v.codigo_material) AS cod_item,
             lpad(btrim(coalesce(pr.codigo_municipio, v.codigo_municipio)), 7, '0') AS mun,
             v.unidade, v.valor_total_produtos AS valor
        FROM korva_fis.v_nota_entrada_icms v
        JOIN empresa e ON true
        JOIN korva_fis.parametro_dipam d
          ON d.codigo_empresa = v.codigo_empresa AND d.id_categoria_nota_entrada = v.id_categoria_nota_entrada
        LEFT JOIN korva_pec.pecuarista pc ON pc.id_entidade = v.id_entidade
        LEFT JOIN korva_pec.propriedade_rural pr ON pr.id_propriedade_rural = v.id_propriedade_rural
       WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_empresa, p_escopo))
         AND v.data_saida_entrada BETWEEN p_inicio AND p_fim
         AND v.origem IN ('FE', 'ES')
         AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
         AND coalesce(pc.tipo_pessoa, ' ') NOT IN ('A', 'C')
         AND nullif(btrim(v.codigo_gia), '') IS NOT NULL
         AND EXISTS (SELECT 1 FROM korva_fin.cidade ci
                      WHERE CAST(ci.codigo_ibge AS varchar) = btrim(coalesce(pr.codigo_municipio, v.codigo_municipio))
                        AND ci.uf = e.uf)
    ), transportes AS (
      SELECT v.id_nota_fiscal, min(v.codigo_produto) AS codigo_produto, min(v.unidade) AS unidade,
             min(v.valor_total_nota) AS valor, min(v.codigo_empresa) AS codigo_empresa,
             min(v.id_categoria_pedido) AS id_categoria_pedido, bool_or(v.geraregistroitem = 1) AS gera_itens
        FROM korva_fis.v_nota_saida_icms v
       WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_empresa, p_escopo))
         AND v.registro_efd = 'D100'
         AND v.data_emissao BETWEEN p_inicio AND p_fim
         AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
       GROUP BY v.id_nota_fiscal
    ), saidas AS (
      SELECT t.*, ci.codigo_ibge
        FROM transportes t
        JOIN empresa e ON true
        JOIN LATERAL (SELECT min(ci.codigo_ibge) AS codigo_ibge
                        FROM korva_fis.cte c
                        JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade_inicio
                       WHERE c.id_nota_fiscal = t.id_nota_fiscal AND c.situacao <> 'C' AND ci.uf = e.uf) ci
          ON ci.codigo_ibge IS NOT NULL
      UNION ALL
      SELECT t.*, ci.codigo_ibge
        FROM transportes t
        JOIN empresa e ON true
        JOIN LATERAL (SELECT min(ci.codigo_ibge) AS codigo_ibge
                        FROM korva_pec.frete_ctrc fc
                        JOIN korva_fin.cidade ci ON ci.codigo_cidade = fc.id_cidade_coleta
                       WHERE fc.id_nota_fiscal = t.id_nota_fiscal AND ci.uf = e.uf) ci
          ON ci.codigo_ibge IS NOT NULL
       WHERE t.gera_itens
    ), linhas AS (
      SELECT cod_item, mun, unidade, valor FROM entradas
      UNION ALL
      SELECT coalesce(nullif(btrim(d.codigo_ipm), ''), s.codigo_produto),
             lpad(CAST(s.codigo_ibge AS varchar), 7, '0'), s.unidade, s.valor
        FROM saidas s
        LEFT JOIN korva_fis.parametro_dipam d
          ON d.codigo_empresa = s.codigo_empresa AND d.id_categoria_pedido = s.id_categoria_pedido
       WHERE coalesce(p_dipam_transporte, 1) = 0 OR d.id_parametro_dipam IS NOT NULL
    )
    SELECT CAST(l.cod_item AS varchar), CAST(l.mun AS varchar), CAST(l.unidade AS varchar), sum(l.valor)
      FROM linhas l
     WHERE l.cod_item IS NOT NULL
     GROUP BY l.cod_item, l.mun, l.unidade
  $$;

DROP FUNCTION IF EXISTS korva_fis.efd_cartoes_1601(numeric, date, date, numeric);
CREATE OR REPLACE FUNCTION korva_fis.efd_cartoes_1601(p_empresa numeric, p_inicio date, p_fim date,
                                                      p_por_origem numeric, p_escopo numeric DEFAULT 1)
  RETURNS TABLE (cod_part bigint, cod_part2 bigint, total numeric)
  LANGUAGE sql STABLE
  AS $$
    WITH empresa AS (
      SELECT e.* FROM korva_fis.empresa e
       WHERE e.codigo_empresa = p_empresa AND coalesce(e.gerar_registro_1601, 0) = 1
    ), cupons AS (
      SELECT CAST(op.id_entidade AS bigint) AS cod_part,
             (SELECT min(en.id_entidade) FROM korva_ven.entidade en
               WHERE nullif(regexp_replace(cp.cnpj_intermediador, '[^0-9]', '', 'g'), '') IS NOT NULL
                 AND regexp_replace(en.cgc, '[^0-9]', '', 'g') = regexp_replace(cp.cnpj_intermediador, '[^0-9]', '', 'g')) AS cod_part2,
             sum(r.valor) AS total
        FROM korva_pdv.cupom c
        JOIN empresa e ON true
        JOIN korva_pdv.cupom_recebimento r ON r.id_cupom = c.id_cupom AND r.forma = 'C'
        JOIN korva_pdv.cartao_operadora op ON op.id_cartao_operadora = r.id_cartao_operadora
        LEFT JOIN korva_ven.categoria_pedido cp ON cp.id_categoria_pedido = c.id_categoria_pedido
       WHERE c.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_empresa, p_escopo))
         AND c.data_emissao >= p_inicio AND c.data_emissao < p_fim + 1
         AND (c.situacao = 'A' OR (c.situacao = 'D' AND coalesce(c.tipo_emissao_nfce, 1) <> 1))
       GROUP BY op.id_entidade, cp.cnpj_intermediador
    ), movimentos AS (
      SELECT CAST(nullif(regexp_replace(ag.cnpj, '[^0-9]', '', 'g'), '') AS bigint) AS cod_part,
             coalesce((SELECT sum(t.valor_bruto) FROM korva_fin.recebimento_titulo t
                        WHERE t.id_movimento_bancario = m.id_movimento_bancario), 0)
             + coalesce((SELECT sum(q.valor) FROM korva_fin.recebimento_titulo_cheque q
                          WHERE q.id_movimento_bancario = m.id_movimento_bancario), 0)
             + CASE WHEN p_por_origem = 1 AND m.origem <> 'R' THEN m.valor ELSE 0 END AS valor
        FROM korva_fin.movimento_bancario m
        JOIN empresa e ON true
        JOIN korva_fin.especie_movimento es ON es.id_especie_movimento = m.id_especie_movimento AND es.tipo = 'C'
        JOIN korva_fin.conta_corrente cc ON cc.id_conta_corrente = m.id_conta_corrente
        JOIN korva_fin.agencia ag ON ag.id_agencia = cc.id_agencia
       WHERE m.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_empresa, p_escopo))
         AND m.data_movimento BETWEEN p_inicio AND p_fim
         AND EXISTS (SELECT 1 FROM korva_fis.empresa_historico_bancario_efd h
                      WHERE h.codigo_empresa = p_empresa AND h.codigo_historico = m.codigo_historico)
         AND CASE WHEN p_por_origem = 1
                  THEN (m.origem = 'B' AND e.mov_manuais_1601 = 1) OR (m.origem = 'R' AND e.mov_receber_1601 = 1)
                       OR (m.origem = 'O' AND e.mov_contra_partida_1601 = 1) OR (m.origem = 'C' AND e.mov_extrato_1601 = 1)
                  ELSE m.origem = 'R' END
    ), agencias AS (
      SELECT m.cod_part, CAST(NULL AS bigint) AS cod_part2, sum(m.valor) AS total
        FROM movimentos m
       GROUP BY m.cod_part
      HAVING p_por_origem = 0 OR sum(m.valor) > 0
    )
    SELECT cod_part, cod_part2, total FROM cupons
    UNION ALL
    SELECT cod_part, cod_part2, total FROM agencias
  $$;

-- korva_fis.efd_inutilizadas_1710(empresa, inicio, fim, entradas_por_cnpj): the numbers of register
--   1710 (numero_inicial, numero_final): own C100 notes issued in contingency in the period that are
--   cancelled or denied, and the NF-e and CT-e number voids created in the period. Input notes of the
--   companies with the company's trimmed CNPJ when entradas_por_cnpj is 1, else, as every other
--   source, of the company group.
DROP FUNCTION IF EXISTS korva_fis.efd_inutilizadas_1710(numeric, date, date, numeric);
CREATE OR REPLACE FUNCTION korva_fis.efd_inutilizadas_1710(p_empresa numeric, p_inicio date, p_fim date,
                                                           p_entradas_por_cnpj numeric, p_escopo numeric DEFAULT 1)
  RETURNS TABLE (numero_inicial bigint, numero_final bigint)
  LANGUAGE sql STABLE
  AS $$
    WITH grupo AS (
      SELECT pkg_apuracao_icms.empresas_grupo(p_empresa, p_escopo) AS codigo_empresa
    ), mesmo_cnpj AS (
      SELECT g.codigo_empresa
        FROM korva_fis.empresa e
        JOIN korva_fis.empresa g ON btrim(g.cgc) = btrim(e.cgc)
       WHERE e.codigo_empresa = p_empresa
    ), canceladas AS (
      SELECT DISTINCT n.id_nota_fiscal, n.documento
        FROM korva_fis.v_nota_saida_icms n
       WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
         AND n.registro_efd = 'C100' AND n.forma_emissao IN ('Contigencia', 'FS-DA')
         AND n.data_emissao BETWEEN p_inicio AND p_fim
         AND (coalesce(n.cod_sit, '00') IN ('02', '03', '04') OR n.situacao_nfe IN ('C', 'G'))
      UNION
      SELECT DISTINCT n.id_nota_fiscal, n.documento
        FROM korva_fis.v_nota_entrada_icms n
       WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM mesmo_cnpj WHERE p_entradas_por_cnpj = 1
                                  UNION ALL
                                  SELECT codigo_empresa FROM grupo WHERE p_entradas_por_cnpj <> 1)
         AND n.registro_efd = 'C100' AND n.emissao_propria = 1 AND n.forma_emissao IN ('Contigencia', 'FS-DA')
         AND greatest(n.data_saida_entrada, n.data_emissao) BETWEEN p_inicio AND p_fim
         AND (coalesce(n.cod_sit, '00') IN ('02', '03', '04') OR n.situacao_nfe IN ('C', 'G'))
    )
    SELECT korva_fis.efd_numero_nota(c.documento), korva_fis.efd_numero_nota(c.documento)
      FROM canceladas c
     WHERE korva_fis.efd_numero_nota(c.documento) IS NOT NULL
    UNION ALL
    SELECT i.numero_inicial, i.numero_final
      FROM korva_mat.inutilizacao_nfe i
     WHERE i.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
       AND CAST(i.data_criacao AS date) BETWEEN p_inicio AND p_fim
    UNION ALL
    SELECT i.numero_inicial, i.numero_final
      FROM korva_fis.cte_inutilizacao i
     WHERE i.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
       AND CAST(i.data_criacao AS date) BETWEEN p_inicio AND p_fim
  $$;

-- korva_fis.efd_notas_c110_017(empresa, inicio, fim): the notes of register C110 in layout 017: those
--   of efd_notas_c110 and the input notes without observation that refer to documents
--   (korva_mat.nota_entrada_documentos), whose text is "NOTA SUPRIMENTOS REFERENCIADA".
DROP FUNCTION IF EXISTS korva_fis.efd_notas_c110_017(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_notas_c110_017(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                        p_escopo numeric DEFAULT 1)
  RETURNS TABLE (id_nota_fiscal integer, tipo_nota char(1), modelo varchar, origem varchar, observacoes varchar)
  LANGUAGE sql STABLE
  AS $$
    SELECT n.id_nota_fiscal, n.tipo_nota, n.modelo, n.origem,
           CAST(coalesce(nullif(btrim(n.observacoes), ''), 'NOTA SUPRIMENTOS REFERENCIADA') AS varchar)
      FROM korva_fis.efd_notas_c100(p_codigo_empresa, p_data_inicial, p_data_final, p_escopo) n
     WHERE n.cod_sit NOT IN ('02', '03', '04', '05')
       AND NOT (n.tipo_nota = 'S' AND coalesce(n.modelo, ' ') = '65')
       AND (nullif(btrim(n.observacoes), '') IS NOT NULL
            OR (n.tipo_nota = 'E'
                AND EXISTS (SELECT 1 FROM korva_mat.nota_entrada_documentos d
                             WHERE d.sequencial_nota_entrada = n.id_nota_fiscal)))
  $$;
