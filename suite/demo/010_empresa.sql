-- Demo company of korva_demo: a trading company in São Paulo. CNPJ 47.318.295/0001-02 and state
-- registration 536.182.070.017 carry the right check digits (CNPJ module 11; SP registration, both
-- digits); the logo is a 16 x 16 PNG.
INSERT INTO korva_fis.empresa
       (codigo_empresa, razao_social, nome_fantasia, tipo_pessoa, cgc, inscricao_estadual, uf, logotipo)
VALUES (1, 'Korva Demonstração Comércio Ltda', 'Korva Demo', 'J', '47318295000102', '536182070017', 'SP',
        decode('89504e470d0a1a0a0000000d494844520000001000000010080200000090916836000000384944415478da63f84f2260a0a30679bf4a0842e3c245f069c0a51abb063caa096820d60f7854535503c94e22c1d324072bb1113768121f009754775f3d5096be0000000049454e44ae426082', 'hex'));

-- Audit log written (0), state registrations checked, period end fixed to the month.
UPDATE korva.config_korva
   SET ativa_log_auditoria = 0, validar_inscricao_estadual = 1, permite_alt_periodo_apuracao = 0;
