-- The demo company's ECF year 2022: the period of 700 with its Parte B, LALUR, LACS and L210 rows
-- already there; the ECF's attorney signs beside the accountant (a second 0930 line).
UPDATE korva_fis.apuracao_contabil
   SET ecf_retificadora = 'N',
       ecf_procurador_nome = 'Marina Lopes Advogada', ecf_procurador_cnpj_cpf = '11144477735',
       ecf_procurador_cod_qualif = '309', ecf_procurador_email = 'marina.lopes@advocacia.com.br',
       ecf_procurador_fone = '1155556666'
 WHERE codigo_empresa = 1 AND data_inicial = DATE '2022-01-01';
