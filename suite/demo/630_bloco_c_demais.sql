-- Block C's fiscal-printer, utility and CF-e families of the demo company's December 2024, around the
-- documents of 610_documentos_dezembro.sql: the PIS and COFINS of the coupons, of the CF-e and of the
-- electricity bill (no ICMS: the ledger's figures stay), the printer's Z reduction of 17/12, a day
-- without sales, with its totaliser, the cancellations totaliser of 16/12, and the book observation of
-- the CF-e.

-- PIS 0,65% and COFINS 3% of the shop's sales (cumulative regime); PIS 1,65% and COFINS 7,6% credited
-- on the electricity.
UPDATE korva_fis.v_nota_saida_icms
   SET base_calculo_pis = valor_total_produtos, aliquota_pis = 0.65,
       valor_pis = round(valor_total_produtos * 0.65 / 100, 2),
       base_calculo_cofins = valor_total_produtos, aliquota_cofins = 3,
       valor_cofins = round(valor_total_produtos * 3 / 100, 2)
 WHERE id_nota_fiscal IN (1201, 1301, 1302);
UPDATE korva_fis.v_nota_entrada_icms
   SET base_calculo_pis = valor_total_produtos, aliquota_pis = 1.65,
       valor_pis = round(valor_total_produtos * 1.65 / 100, 2),
       base_calculo_cofins = valor_total_produtos, aliquota_cofins = 7.6,
       valor_cofins = round(valor_total_produtos * 7.6 / 100, 2)
 WHERE id_nota_fiscal = 5505;

-- The printer's Z reductions: 16/12 gains its cancellations totaliser; 17/12 sold nothing.
INSERT INTO korva_fis.reducao_z_item (id_reducao_z, codigo_totalizador, descricao, carga_tributaria, valor_acumulado) VALUES
  (1, 'Can-T', 'Cancelamentos', 0, 0.00);
INSERT INTO korva_fis.reducao_z (id_reducao_z, id_pdv, codigo_empresa, data, cro, crz, coo_final, grande_total,
                                 venda_bruta) VALUES
  (2, 1, 1, '2024-12-17', 1, 313, 4524, 185432.70, 0.00);
INSERT INTO korva_fis.reducao_z_item (id_reducao_z, codigo_totalizador, descricao, carga_tributaria, valor_acumulado) VALUES
  (2, 'F1', 'Substituição tributária', 0, 0.00);

-- The CF-e's book observation.
INSERT INTO korva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, observacao) VALUES
  (104, 1201, 'Venda a consumidor final paga com cartão de crédito.');
