-- Register 1100: one line per export invoice of the period (korva_fis.efd_exportacoes_1100), in the
-- order of the invoice ids (1105 is read in step by that key). NRO_RE and DT_RE only for an export
-- declaration (type 0); PAIS the SISCOMEX code, else the first three characters of the BACEN code.
-- The columns after PAIS are read by the run and never written.
SELECT '1100' AS reg,
       CAST(i.tipo_declaracao AS varchar) AS ind_doc,
       coalesce(nullif(btrim(i.numero_declaracao), ''), ' ') AS nro_de,
       coalesce(to_char(i.data_declaracao, 'DDMMYYYY'), ' ') AS dt_de,
       CAST(e.nat_exp AS varchar) AS nat_exp,
       CASE WHEN i.tipo_declaracao = 0
            THEN coalesce(nullif(substr(regexp_replace(i.numero_re, '[^0-9]', '', 'g'), 1, 12), ''), ' ')
            ELSE ' ' END AS nro_re,
       CASE WHEN i.tipo_declaracao = 0 THEN coalesce(to_char(i.data_bl, 'DDMMYYYY'), ' ') ELSE ' ' END AS dt_re,
       coalesce(nullif(btrim(i.numero_bl), ''), ' ') AS chc_emb,
       coalesce(to_char(i.data_bl, 'DDMMYYYY'), ' ') AS dt_chc,
       coalesce(to_char(i.data_averbacao_sd, 'DDMMYYYY'), ' ') AS dt_avb,
       '10' AS tp_chc,
       coalesce(nullif(btrim(p.codigo_siscomex), ''), substr(p.codigo_bacen, 1, 3), ' ') AS pais,
       i.id_invoice AS id_invoice,
       e.nat_exp AS nat_exp_numero
  FROM korva_fis.efd_exportacoes_1100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                      CAST(:data_final AS date), CAST(:id_apuracao_icms AS integer),
                                      CAST(:escopo_empresas AS integer)) e
  JOIN korva_ven.invoice i ON i.id_invoice = e.id_invoice
  LEFT JOIN korva_fis.pais p ON p.codigo_pais = i.codigo_pais_destino
 ORDER BY i.id_invoice
