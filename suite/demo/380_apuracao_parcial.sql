-- A partial apuração of the demo company's December 2024: 01/12 to 15/12 (id 50), with the payment data
-- of its own ICMS and of the states it owes; korva-host's batch script computes it and closes it with
-- the month.
--
-- The partial by hand (the documents of 300_apuracao_icms.sql dated up to the 15th):
--   outputs   NF 1001 1.800,00 + NF 1002 600,00 + NF 1003 480,00 + NF 1004 140,00 = 3.020,00 ICMS,
--             IPI 1.000,00; ICMS-ST to MG 600,00; DIFAL to BA 270,00, FCP to BA 40,00
--   entries   NF 5501 1.080,00 + NF 5502 360,00 (+ NF 5503 without credit) = 1.440,00 ICMS, IPI 300,00
--   ICMS:     debits 3.020,00; credits 1.440,00 + November's 1.250,00 = 2.690,00; to pay 330,00
--   IPI:      1.000,00 - 300,00 = 700,00 to pay
--   ICMS-ST   MG 600,00 to pay (the returned goods of NF 5504 came on the 20th)
--   DIFAL     BA 270,00 to pay; the FCP row of BA has no DIFAL debit of its own: nothing to pay

INSERT INTO korva_fis.apuracao_icms
       (id_apuracao_icms, codigo_empresa, ano, mes, tipo, data_inicial, data_final, nome_contador, cpf_contador,
        crc_contador, id_tabela_obrigacao_icms, codigo_receita_efd, data_vencimento_recolher)
VALUES (50, 1, 2024, 12, 'P', DATE '2024-12-01', DATE '2024-12-15', 'Ana Paula Ribeiro', '39053344705',
        'SP-123456/O-8', 1, '046-2', DATE '2024-12-20');
INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, id_apuracao_icms_principal)
VALUES (50, 12);
SELECT setval('korva_fis.sq_apuracao_icms', greatest(50, (SELECT last_value FROM korva_fis.sq_apuracao_icms)));

-- The states the partial owes, with their payment data; the routines fill in the figures.
INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms, uf, id_tabela_obrigacao_icms, codigo_receita_efd,
                                        data_vencimento_recolher)
VALUES (50, 'MG', 999, '100099', DATE '2024-12-20');
INSERT INTO korva_fis.apuracao_difal (id_apuracao_icms, uf, origem, id_tabela_obrigacao_icms, codigo_receita_efd,
                                      data_vencimento_recolher) VALUES
  (50, 'BA', 'D', 4, '100102', DATE '2024-12-20'),
  (50, 'BA', 'F', 7, '100129', DATE '2024-12-20');
