-- The documents of block C's fiscal-printer, utility and CF-e families, so that every child query
-- selects among the rows its parent lists (each child is read in step with its parent by a key).
--
-- Fiscal printers (C400 to C490):
-- korva_fis.efd_cupons_c400(codigo_empresa, data_inicial, data_final): the company group's output
--   coupons of register C400 issued in the period, not of situations '04' and '05', one row per coupon
--   and Z reduction it belongs to. A coupon belongs to the reductions of its day made by the printer it
--   is linked to (id_pdv), or, when it is linked to none, by the printers of its series. Of the
--   reductions a printer made that day, in the order of their COO, each takes the coupons whose number
--   lies between the COO of the reduction before it (0 for the first) and its own; the day's last takes
--   every coupon whose number is above the COO of the one before it, or has no number. So a single
--   reduction takes all the coupons of its day.
-- korva_fis.efd_ecf_c400(codigo_empresa, data_inicial, data_final): the printers of register C400:
--   those with a reduction of the company group in the period on a day with C400 coupons of the
--   printer's series linked to no printer, and those with C400 coupons linked to them.
-- korva_fis.efd_reducoes_c405(codigo_empresa, data_inicial, data_final): the Z reductions of those
--   printers made by the company group in the period, with chave_reducao, the key by which C405 and its
--   children are ordered: printer, day, COO and id, each zero-padded.
--
-- korva_fis.efd_notas_c500(...): the notes of register C500: the company group's input notes whose
--   later of entry and issue date falls in the period and output notes issued in it, with a total
--   above 0, not of situations '04' and '05'.
-- korva_fis.efd_sat_documento(id_nota_fiscal, id_pdv): the serial number of the SAT equipment a CF-e
--   was issued on: the equipment of the point-of-sale coupon it was issued as, else of its own id_pdv.
-- korva_fis.efd_notas_c800(...): the CF-e of register C800 the company group issued in the period,
--   for companies of EFD profile 'A' (profile 'B' when none is set, as register 0000 writes it), not of
--   situations '04' and '05'.
-- korva_fis.efd_grupos_c860(...): the CF-e of register C800 issued in the period by the companies of
--   profiles 'B' and 'C' of the group, one row per company, model, SAT equipment and day, with the
--   lowest and highest document numbers and chave_grupo (company, model, day and equipment), the key by
--   which C860 and its children are ordered.
-- The functions that read the company's documents take escopo last (default 1): the companies they
-- read, as pkg_apuracao_icms.empresas_grupo's second argument (the file's run value escopo_empresas).

CREATE OR REPLACE FUNCTION korva_fis.efd_numero_documento(p_documento varchar) RETURNS bigint
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CASE WHEN btrim(p_documento) ~ '^[0-9]{1,18}$' THEN CAST(btrim(p_documento) AS bigint) END $$;

DROP FUNCTION IF EXISTS korva_fis.efd_cupons_c400(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_cupons_c400(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                     p_escopo numeric DEFAULT 1)
  RETURNS TABLE (id_nota_fiscal integer, id_reducao_z integer, id_pdv integer, numero bigint)
  LANGUAGE sql STABLE
  AS $$
    WITH cupons AS (
      SELECT DISTINCT ON (v.id_nota_fiscal)
             v.id_nota_fiscal, v.id_pdv, btrim(v.serie) AS serie, v.data_emissao,
             korva_fis.efd_numero_documento(v.documento) AS numero
        FROM korva_fis.v_nota_saida_icms v
       WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
         AND v.registro_efd = 'C400'
         AND v.data_emissao BETWEEN p_data_inicial AND p_data_final
         AND coalesce(v.cod_sit, '00') NOT IN ('04', '05')
       ORDER BY v.id_nota_fiscal, v.id_item_nota
    ), reducoes AS (
      SELECT z.id_reducao_z, z.id_pdv, z.data, z.coo_final,
             lag(z.coo_final) OVER w AS coo_anterior,
             lead(z.id_reducao_z) OVER w IS NULL AS ultima
        FROM korva_fis.reducao_z z
       WHERE z.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
         AND z.data BETWEEN p_data_inicial AND p_data_final
      WINDOW w AS (PARTITION BY z.id_pdv, z.data ORDER BY z.coo_final, z.id_reducao_z)
    ), impressoras AS (
      SELECT c.id_nota_fiscal, c.id_pdv, c.data_emissao, c.numero
        FROM cupons c
       WHERE c.id_pdv IS NOT NULL
      UNION ALL
      SELECT c.id_nota_fiscal, p.id_pdv, c.data_emissao, c.numero
        FROM cupons c
        JOIN korva_fin.pdv p ON btrim(p.serie_nota) = c.serie
       WHERE c.id_pdv IS NULL
    )
    SELECT c.id_nota_fiscal, r.id_reducao_z, r.id_pdv, c.numero
      FROM impressoras c
      JOIN reducoes r ON r.id_pdv = c.id_pdv AND r.data = c.data_emissao
     WHERE (r.coo_anterior IS NULL OR c.numero IS NULL OR c.numero > r.coo_anterior)
       AND (r.ultima OR c.numero < r.coo_final)
  $$;

DROP FUNCTION IF EXISTS korva_fis.efd_ecf_c400(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_ecf_c400(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                  p_escopo numeric DEFAULT 1)
  RETURNS SETOF integer
  LANGUAGE sql STABLE
  AS $$
    WITH cupons AS (
      SELECT DISTINCT v.id_pdv, btrim(v.serie) AS serie, v.data_emissao
        FROM korva_fis.v_nota_saida_icms v
       WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
         AND v.registro_efd = 'C400'
         AND v.data_emissao BETWEEN p_data_inicial AND p_data_final
    )
    SELECT p.id_pdv
      FROM korva_fin.pdv p
     WHERE EXISTS (SELECT 1 FROM cupons c WHERE c.id_pdv = p.id_pdv)
        OR EXISTS (SELECT 1
                     FROM korva_fis.reducao_z z
                     JOIN cupons c ON c.id_pdv IS NULL AND c.serie = btrim(p.serie_nota) AND c.data_emissao = z.data
                    WHERE z.id_pdv = p.id_pdv
                      AND z.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
                      AND z.data BETWEEN p_data_inicial AND p_data_final)
  $$;

DROP FUNCTION IF EXISTS korva_fis.efd_reducoes_c405(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_reducoes_c405(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                       p_escopo numeric DEFAULT 1)
  RETURNS TABLE (id_reducao_z integer, id_pdv integer, chave_reducao varchar)
  LANGUAGE sql STABLE
  AS $$
    SELECT z.id_reducao_z, z.id_pdv,
           CAST(lpad(CAST(z.id_pdv AS varchar), 10, '0') || to_char(z.data, 'YYYYMMDD')
                || lpad(CAST(coalesce(z.coo_final, 0) AS varchar), 10, '0')
                || lpad(CAST(z.id_reducao_z AS varchar), 10, '0') AS varchar)
      FROM korva_fis.reducao_z z
     WHERE z.id_pdv IN (SELECT korva_fis.efd_ecf_c400(p_codigo_empresa, p_data_inicial, p_data_final, p_escopo))
       AND z.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
       AND z.data BETWEEN p_data_inicial AND p_data_final
  $$;

DROP FUNCTION IF EXISTS korva_fis.efd_notas_c500(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_notas_c500(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                    p_escopo numeric DEFAULT 1)
  RETURNS TABLE (id_nota_fiscal integer, tipo_nota char(1))
  LANGUAGE sql STABLE
  AS $$
    SELECT DISTINCT i.id_nota_fiscal, i.tipo_nota
      FROM korva_fis.v_item_nota_efd i
     WHERE i.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
       AND i.registro_efd = 'C500'
       AND CASE WHEN i.tipo_nota = 'E' THEN greatest(i.data_saida_entrada, coalesce(i.data_emissao, i.data_saida_entrada))
                ELSE i.data_emissao END BETWEEN p_data_inicial AND p_data_final
       AND coalesce(i.valor_total_nota, 0) > 0
       AND coalesce(i.cod_sit, '00') NOT IN ('04', '05')
  $$;

CREATE OR REPLACE FUNCTION korva_fis.efd_sat_documento(p_id_nota_fiscal integer, p_id_pdv integer) RETURNS varchar
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce((SELECT min(p.sat_numero_serie_equipamento)
                       FROM korva_pdv.cupom c
                       JOIN korva_fin.pdv p ON p.id_pdv = c.id_pdv
                      WHERE c.id_nota_fiscal = p_id_nota_fiscal),
                    (SELECT p.sat_numero_serie_equipamento FROM korva_fin.pdv p WHERE p.id_pdv = p_id_pdv))
  $$;

DROP FUNCTION IF EXISTS korva_fis.efd_notas_c800(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_notas_c800(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                    p_escopo numeric DEFAULT 1)
  RETURNS SETOF integer
  LANGUAGE sql STABLE
  AS $$
    SELECT DISTINCT v.id_nota_fiscal
      FROM korva_fis.v_nota_saida_icms v
      JOIN korva_fis.empresa e ON e.codigo_empresa = v.codigo_empresa
     WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
       AND coalesce(nullif(btrim(e.perfil_efd), ''), 'B') = 'A'
       AND v.registro_efd = 'C800'
       AND v.data_emissao BETWEEN p_data_inicial AND p_data_final
       AND coalesce(v.cod_sit, '00') NOT IN ('04', '05')
  $$;

DROP FUNCTION IF EXISTS korva_fis.efd_grupos_c860(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_grupos_c860(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                     p_escopo numeric DEFAULT 1)
  RETURNS TABLE (chave_grupo varchar, codigo_empresa integer, modelo varchar, nr_sat varchar, data_emissao date,
                 doc_ini varchar, doc_fim varchar)
  LANGUAGE sql STABLE
  AS $$
    WITH documentos AS (
      SELECT DISTINCT ON (v.id_nota_fiscal)
             v.id_nota_fiscal, v.codigo_empresa, CAST(coalesce(v.modelo, '59') AS varchar) AS modelo,
             CAST(coalesce(korva_fis.efd_sat_documento(v.id_nota_fiscal, v.id_pdv), '') AS varchar) AS nr_sat,
             v.data_emissao, CAST(btrim(v.documento) AS varchar) AS documento,
             korva_fis.efd_numero_documento(v.documento) AS numero
        FROM korva_fis.v_nota_saida_icms v
        JOIN korva_fis.empresa e ON e.codigo_empresa = v.codigo_empresa
       WHERE v.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
         AND coalesce(nullif(btrim(e.perfil_efd), ''), 'B') IN ('B', 'C')
         AND v.registro_efd = 'C800'
         AND v.data_emissao BETWEEN p_data_inicial AND p_data_final
       ORDER BY v.id_nota_fiscal, v.id_item_nota
    )
    SELECT CAST(lpad(CAST(d.codigo_empresa AS varchar), 6, '0') || rpad(d.modelo, 2) || to_char(d.data_emissao, 'YYYYMMDD')
                || d.nr_sat AS varchar),
           d.codigo_empresa, d.modelo, d.nr_sat, d.data_emissao,
           (array_agg(d.documento ORDER BY d.numero NULLS LAST, d.documento))[1],
           (array_agg(d.documento ORDER BY d.numero DESC NULLS LAST, d.documento DESC))[1]
      FROM documentos d
     GROUP BY d.codigo_empresa, d.modelo, d.nr_sat, d.data_emissao
  $$;
