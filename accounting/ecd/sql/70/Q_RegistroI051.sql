-- The analytic referential account of the account's entry, valid from the period start (or before)
-- and not ended after the period end, with the first character of its institution's code (the
-- whole code with ENT_REF_INTEIRA 1).
SELECT 'I051' AS reg,
       CASE WHEN CAST(:ENT_REF_INTEIRA AS integer) = 1 THEN r.cod_instituicao_responsavel
            ELSE substr(r.cod_instituicao_responsavel, 1, 1) END AS cod_ent_ref,
       '' AS cod_ccus,
       r.codigo AS cod_cta_ref
  FROM korva_fis.plano_contas_referencial r
 WHERE r.id_plano_contas_referencial = CAST(:ID_PLANO_CONTAS_REFERENCIAL AS integer)
   AND r.tipo = 'A'
   AND r.data_inicio_validade <= CAST(:DATA_INICIAL AS date)
   AND (r.data_fim_validade IS NULL
        OR r.data_fim_validade BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date))
