-- The note whose goods the São Paulo company's CT-e 5001 of December (871101, 871_sintegra.sql)
-- carried: its sale 1010 of 20 December to Lojas Litoral, a model 1 note, in record 71 of the Sintegra
-- file under the CT-e's record 70.
INSERT INTO korva_fis.nota_transportada (id_nota_transportada, id_nota_fiscal, cnpj_cpf, ie, uf, tipo_pessoa, modelo, serie,
                                         documento, data_emissao, valor_total)
SELECT 872001, 871101, e.cgc, e.rg_inscricao, e.uf, e.tipo_pessoa, '01', '1', '1010', DATE '2024-12-20',
       (SELECT sum(n.valor_contabil) FROM korva_fis.v_nota_saida_icms n WHERE n.id_nota_fiscal = 1010)
  FROM korva_ven.entidade e
 WHERE e.id_entidade = 206;
