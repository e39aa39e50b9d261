-- Register 1600: per card operator (its entity, COD_PART), the credit and the debit card receipts of
-- the company's point-of-sale coupons issued in the period (situation 'A', or 'D' for an NFC-e not of
-- emission type 1), ordered by participant. cod_part feeds the participants of block 0.
SELECT '1600' AS reg,
       CAST(op.id_entidade AS varchar) AS cod_part_txt,
       korva.efd_valor(sum(CASE WHEN r.tipo_cartao = 'C' THEN r.valor ELSE 0 END)) AS tot_credito,
       korva.efd_valor(sum(CASE WHEN r.tipo_cartao = 'D' THEN r.valor ELSE 0 END)) AS tot_debito,
       op.id_entidade AS cod_part
  FROM korva_pdv.cupom c
  JOIN korva_pdv.cupom_recebimento r ON r.id_cupom = c.id_cupom AND r.forma = 'C'
  JOIN korva_pdv.cartao_operadora op ON op.id_cartao_operadora = r.id_cartao_operadora
 WHERE c.codigo_empresa = CAST(:codigo_empresa AS integer)
   AND c.data_emissao >= CAST(:data_inicial AS date) AND c.data_emissao < CAST(:data_final AS date) + 1
   AND (c.situacao = 'A' OR (c.situacao = 'D' AND coalesce(c.tipo_emissao_nfce, 1) <> 1))
 GROUP BY op.id_entidade
 ORDER BY op.id_entidade
