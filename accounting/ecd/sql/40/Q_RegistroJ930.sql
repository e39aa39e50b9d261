-- The signatories from the fiscal years lying within the period: the accountant ("900") and the
-- director ("203") of each, equal rows once.
SELECT DISTINCT 'J930' AS reg, ident_nom, ident_cpf, ident_qualif, cod_assin, ind_crc, email, fone, uf_crc,
       num_seq_crc, dt_crc
  FROM (SELECT btrim(ce.contador_nome) AS ident_nom, korva.so_numero(ce.contador_cpf) AS ident_cpf,
               'Contabilista' AS ident_qualif, '900' AS cod_assin, ce.contador_crc AS ind_crc, ' ' AS email, ' ' AS fone,
               ce.contador_uf AS uf_crc,
               CASE WHEN ce.contador_uf IS NOT NULL AND ce.contador_ano_crc IS NOT NULL AND ce.contador_crc IS NOT NULL
                    THEN ce.contador_uf || '/' || ce.contador_ano_crc || '/' || ce.contador_crc ELSE ' ' END AS num_seq_crc,
               to_char(ce.contador_data_valid_crc, 'DDMMYYYY') AS dt_crc
          FROM korva_fis.configuracao_exercicio ce
         WHERE ce.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
           AND ce.data_inicio BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
           AND ce.data_final BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
        UNION ALL
        SELECT btrim(ce.diretor_nome), korva.so_numero(ce.diretor_cpf), 'Diretor', '203', '', '', '', '', ' ', ''
          FROM korva_fis.configuracao_exercicio ce
         WHERE ce.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
           AND ce.data_inicio BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
           AND ce.data_final BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)) t
 ORDER BY ident_nom, ident_cpf, ident_qualif, cod_assin, ind_crc
