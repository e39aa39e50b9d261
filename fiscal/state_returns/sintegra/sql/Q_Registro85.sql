-- Record 85: the export declarations of the exits marked for it (nothing in a GRF file), one line per
-- declaration, registration, bill of lading, country, endorsement date and note. The nature of the
-- export is always "1": the window lists for record 86 only the notes of the other natures. A single
-- declaration (DU-E) has no registration of its own: its registration date is the declaration's.
WITH linhas AS (
  SELECT DISTINCT i.numero_declaracao AS numero_sd, i.data_declaracao, i.numero_re, i.data_aprovacao_documento,
         i.numero_bl, i.data_bl, CAST(coalesce(nullif(korva.so_numero(p.codigo_bacen), ''), '0') AS integer) AS pais,
         i.data_averbacao_sd, n.documento, n.data_emissao, n.modelo, n.serie
    FROM korva_fis.v_nota_saida_icms n
    JOIN korva_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal
    JOIN korva_ven.container c ON c.id_ordem_venda = s.id_ordem_venda
    JOIN korva_ven.invoice i ON i.id_invoice = c.id_invoice
    LEFT JOIN korva_fis.pais p ON p.codigo_pais = i.codigo_pais_destino
   WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)))
     AND n.registro_85 = 1 AND CAST(:saida AS text) = 'S' AND CAST(:registro_88_grf AS integer) = 1
     AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text)))
SELECT '85' AS tipo, numero_sd, to_char(data_declaracao, 'YYYYMMDD') AS data_sd, '1' AS natureza, numero_re,
       to_char(coalesce(data_aprovacao_documento, data_declaracao), 'YYYYMMDD') AS data_re, numero_bl, to_char(data_bl, 'YYYYMMDD') AS data_bl,
       '99' AS tipo_conhecimento, pais, '00000000' AS reservado, to_char(data_averbacao_sd, 'YYYYMMDD') AS data_averbacao,
       documento, data_emissao, modelo, serie, NULL AS brancos
  FROM linhas
 ORDER BY data_declaracao, numero_sd, data_emissao, documento, numero_re
