-- What block I of the ECD reads besides the accounting books:
--   korva_fis.conta_contabil.origem_analitica    the kind of an analytic account's auxiliary book:
--                                               'B' banks, 'C' clients, 'F' suppliers; null none
--   korva_fis.historico.codigo_historico         the standard history's code as the books show it
--                                               (null: its id_historico)
--   korva_fis.plano_contas_referencial.cod_instituicao_responsavel
--                                               the code of the institution that publishes the
--                                               referential plan
ALTER TABLE korva_fis.conta_contabil ALTER COLUMN origem_analitica DROP DEFAULT;
ALTER TABLE korva_fis.conta_contabil ALTER COLUMN origem_analitica TYPE char(1) USING NULL;

ALTER TABLE korva_fis.historico ADD COLUMN IF NOT EXISTS codigo_historico varchar(20);

ALTER TABLE korva_fis.plano_contas_referencial ADD COLUMN IF NOT EXISTS cod_instituicao_responsavel varchar(10);
