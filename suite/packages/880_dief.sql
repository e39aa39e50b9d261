-- The DIEF of Pará: the period's figures, the address parts of a company and the previous year's
-- account balances.
--
--   korva_fis.v_apuracao_dief            one row per period: the ledger's totals under the names of
--                                        the DIEF's debit, credit and balance records
--   korva_fis.formata_logradouro(e, p)   part of an address "Rua Tal, 123": 'T' the street type
--                                        ("RUA", "AV" ...), 'L' the street name, 'N' the number
--   korva_fis.dief_saldo_ano(c, i, f, m) an account's balance over the branches listed under key 55
--                                        of korva.clausula_in: the opening balance on day i
--                                        (pkg_conta_contabil.saldo_anterior per branch, argument
--                                        id_filial + 1, and 1 for the head office when 0 is listed)
--                                        plus, when m is 1, the movement of korva_fis.saldo_conta from
--                                        i to f (the year-end balance)
CREATE OR REPLACE VIEW korva_fis.v_apuracao_dief AS
  SELECT a.id_apuracao_icms,
         coalesce(a.valor_saida, 0) AS valor_imposto_icms_debito,
         coalesce(a.total_debito, 0) - coalesce(a.valor_saida, 0) - coalesce(a.estorno_credito, 0)
           AS outros_debitos_icms,
         coalesce(a.estorno_credito, 0) AS estornos_credito_icms,
         coalesce(a.total_debito, 0) AS total_debito_imposto_icms,
         coalesce(a.valor_entrada, 0) AS valor_imposto_icms_credito,
         coalesce(a.estorno_debito, 0) AS estornos_debito_icms,
         o.outros AS outros_credito_icms,
         o.outros + coalesce((SELECT sum(coalesce(x.ressarcimento, 0)) FROM korva_fis.dief_anexo_iii x
                               WHERE x.id_apuracao_icms = a.id_apuracao_icms), 0) AS outros_credito_icms_anexoiii,
         coalesce(a.saldo_credor_periodo_anterior, 0) AS saldo_credor_icms,
         coalesce(a.total_credito, 0) AS total_credito_imposto_icms,
         coalesce(a.saldo_devedor, 0) AS saldo_devedor_icms,
         coalesce(a.deducao, 0) AS deducao_icms,
         coalesce(a.imposto_recolher, 0) AS imposto_recolher_icms,
         coalesce(a.saldo_credor_transportar, 0) AS saldocr_trans_seguinte_icms
    FROM korva_fis.apuracao_icms a
   CROSS JOIN LATERAL (SELECT coalesce(a.total_credito, 0) - coalesce(a.valor_entrada, 0) - coalesce(a.estorno_debito, 0)
                              - coalesce(a.saldo_credor_periodo_anterior, 0) AS outros) o;

CREATE OR REPLACE FUNCTION korva_fis.formata_logradouro(p_endereco varchar, p_parte varchar) RETURNS varchar
  LANGUAGE plpgsql IMMUTABLE
  AS $$
DECLARE
  v_rua    varchar := btrim(split_part(coalesce(p_endereco, ''), ',', 1));
  v_numero varchar := btrim(substr(coalesce(p_endereco, ''), length(split_part(coalesce(p_endereco, ''), ',', 1)) + 2));
  v_tipo   varchar := upper(split_part(v_rua, ' ', 1));
  v_sigla  varchar;
BEGIN
  v_sigla := CASE translate(v_tipo, 'ÁÂÃÇÉÊÍÓÔÕÚ.', 'AAACEEIOOOU')
               WHEN 'RUA' THEN 'RUA' WHEN 'R' THEN 'RUA' WHEN 'AVENIDA' THEN 'AV' WHEN 'AV' THEN 'AV'
               WHEN 'TRAVESSA' THEN 'TV' WHEN 'TV' THEN 'TV' WHEN 'RODOVIA' THEN 'ROD' WHEN 'ROD' THEN 'ROD'
               WHEN 'ALAMEDA' THEN 'AL' WHEN 'AL' THEN 'AL' WHEN 'PRACA' THEN 'PC' WHEN 'ESTRADA' THEN 'EST'
               WHEN 'PASSAGEM' THEN 'PSG' ELSE NULL END;
  IF p_parte = 'T' THEN
    RETURN v_sigla;
  ELSIF p_parte = 'L' THEN
    IF v_sigla IS NULL THEN RETURN nullif(v_rua, ''); END IF;
    RETURN nullif(btrim(substr(v_rua, length(split_part(v_rua, ' ', 1)) + 1)), '');
  ELSIF p_parte = 'N' THEN
    RETURN nullif(v_numero, '');
  END IF;
  RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION korva_fis.dief_saldo_ano(p_conta numeric, p_inicio date, p_fim date, p_movimento numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce((SELECT sum(pkg_conta_contabil.saldo_anterior(p_conta, p_inicio::timestamp,
                                  CASE WHEN c.numero = 0 THEN 1 ELSE f.id_filial + 1 END, NULL, NULL, NULL))
                       FROM (SELECT DISTINCT numero FROM korva.clausula_in WHERE chave = 55) c
                       LEFT JOIN korva_fis.filial f ON c.numero <> 0 AND f.codigo_filial ~ '^[0-9]+$' AND f.codigo_filial::numeric = c.numero
                      WHERE c.numero = 0 OR f.id_filial IS NOT NULL), 0)
         + CASE WHEN p_movimento = 1 THEN
             coalesce((SELECT sum(s.total_debito - s.total_credito)
                         FROM korva_fis.saldo_conta s
                        WHERE s.codigo_conta_contabil = p_conta
                          AND s.data BETWEEN p_inicio AND p_fim
                          AND coalesce(s.id_filial, 0) IN
                              (SELECT CASE WHEN c.numero = 0 THEN 0 ELSE f.id_filial END
                                 FROM korva.clausula_in c
                                 LEFT JOIN korva_fis.filial f ON c.numero <> 0 AND f.codigo_filial ~ '^[0-9]+$' AND f.codigo_filial::numeric = c.numero
                                WHERE c.chave = 55)), 0)
           ELSE 0 END
  $$;
