-- The book's signatories: the accountant and the attorney (an attorney equal in every field to the
-- accountant once), then the person responsible for the term of verification of a substitute
-- bookkeeping. Each is matched to its qualification by identifier, or by code (CONTADOR_POR_CODIGO,
-- OUTROS_POR_CODIGO 1).
WITH p AS (SELECT * FROM korva_fis.apuracao_contabil WHERE id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)),
assinantes AS (
  SELECT p.ecf_contador_nome AS ident_nom, p.ecf_contador_cnpj_cpf AS ident_cpf_cnpj, q.descricao AS ident_qualif,
         p.ecf_contador_cod_qualif AS cod_assin, p.ecf_contador_crc AS ind_crc, p.ecf_contador_email AS email,
         p.ecf_contador_fone AS fone, p.ecf_contador_crc_uf AS uf_crc,
         CASE WHEN p.ecf_contador_cod_qualif IN ('900', '910')
              THEN p.ecf_contador_crc_uf || '/' || to_char(p.ecf_contador_crc_data, 'YYYY') || '/' || p.ecf_contador_crc
         END AS num_seq_crc,
         to_char(p.ecf_contador_crc_data, 'DDMMYYYY') AS dt_crc, p.ecf_contador_resp_legal AS ind_resp_legal, 1 AS ordem
    FROM p
    JOIN korva_fis.v_ecf_cod_qualificacao q
      ON CASE WHEN CAST(:CONTADOR_POR_CODIGO AS integer) = 1 THEN q.codigo = p.ecf_contador_cod_qualif
              ELSE q.id_ecf_cod_qualificacao = p.id_ecf_cod_qualificacao END
   WHERE p.ecf_contador_nome IS NOT NULL
  UNION ALL
  SELECT p.ecf_procurador_nome, p.ecf_procurador_cnpj_cpf, q.descricao, p.ecf_procurador_cod_qualif,
         p.ecf_procurador_crc, p.ecf_procurador_email, p.ecf_procurador_fone, p.ecf_procurador_crc_uf,
         CASE WHEN p.ecf_procurador_cod_qualif IN ('900', '910')
              THEN p.ecf_procurador_crc_uf || '/' || to_char(p.ecf_procurador_crc_data, 'YYYY') || '/' || p.ecf_procurador_crc
         END,
         to_char(p.ecf_procurador_crc_data, 'DDMMYYYY'), p.ecf_procurador_resp_legal, 2
    FROM p
    JOIN korva_fis.v_ecf_cod_qualificacao q
      ON CASE WHEN CAST(:OUTROS_POR_CODIGO AS integer) = 1 THEN q.codigo = p.ecf_procurador_cod_qualif
              ELSE q.id_ecf_cod_qualificacao = p.id_ecf_proc_cod_qualificacao END
   WHERE p.ecf_procurador_nome IS NOT NULL)
SELECT 'J930' AS reg, ident_nom, ident_cpf_cnpj, ident_qualif, cod_assin, ind_crc, email, fone, uf_crc, num_seq_crc,
       dt_crc, ind_resp_legal, ordem
  FROM (SELECT ident_nom, ident_cpf_cnpj, ident_qualif, cod_assin, ind_crc, email, fone, uf_crc, num_seq_crc, dt_crc,
               ind_resp_legal, min(ordem) AS ordem
          FROM assinantes
         GROUP BY ident_nom, ident_cpf_cnpj, ident_qualif, cod_assin, ind_crc, email, fone, uf_crc, num_seq_crc, dt_crc,
                  ind_resp_legal
        UNION ALL
        SELECT p.ecd_resp_termo_nome, p.ecd_resp_termo_cnpj_cpf, q.descricao, p.ecd_resp_termo_cod_qualif,
               p.ecd_resp_termo_crc, p.ecd_resp_termo_email, p.ecd_resp_termo_fone, p.ecd_resp_termo_crc_uf,
               CASE WHEN p.ecd_resp_termo_cod_qualif IN ('900', '910')
                    THEN p.ecd_resp_termo_crc_uf || '/' || to_char(p.ecd_resp_termo_crc_data, 'YYYY') || '/' || p.ecd_resp_termo_crc
               END,
               to_char(p.ecd_resp_termo_crc_data, 'DDMMYYYY'), 'N', 3
          FROM p
          JOIN korva_fis.v_ecf_cod_qualificacao q
            ON CASE WHEN CAST(:OUTROS_POR_CODIGO AS integer) = 1 THEN q.codigo = p.ecd_resp_termo_cod_qualif
                    ELSE q.id_ecf_cod_qualificacao = p.id_ecd_resp_termo_cod_qualif END
         WHERE p.ecd_finalidade_escrituracao = 1 AND p.ecd_resp_termo_nome IS NOT NULL) t
 ORDER BY ordem
