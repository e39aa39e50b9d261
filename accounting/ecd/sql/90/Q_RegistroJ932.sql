-- The signatory of the term of verification of a substitute bookkeeping.
SELECT 'J932' AS reg,
       p.ecd_resp_termo_nome AS ident_nom_t,
       p.ecd_resp_termo_cnpj_cpf AS ident_cpf_cnpj_t,
       q.descricao AS ident_qualif_t,
       p.ecd_resp_termo_cod_qualif AS cod_assin_t,
       p.ecd_resp_termo_crc AS ind_crc_t,
       p.ecd_resp_termo_email AS email_t,
       p.ecd_resp_termo_fone AS fone_t,
       p.ecd_resp_termo_crc_uf AS uf_crc_t,
       concat(p.ecd_resp_termo_crc_uf, to_char(p.ecd_resp_termo_crc_data, 'YYYY'), p.ecd_resp_termo_crc) AS num_seq_crc_t,
       to_char(p.ecd_resp_termo_crc_data, 'DDMMYYYY') AS dt_crc_t
  FROM korva_fis.apuracao_contabil p
  JOIN korva_fis.v_ecf_cod_qualificacao q ON q.id_ecf_cod_qualificacao = p.id_ecd_resp_termo_cod_qualif
 WHERE p.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
   AND p.ecd_finalidade_escrituracao = 1
