-- Record 88SF (Mato Grosso do Sul): the software house, from the deployment's settings; one row, a
-- setting that is missing comes back empty (the window refuses the run naming it).
SELECT '88' AS tipo, 'SF' AS subtipo,
       max(CASE WHEN c.chave = 'SINTEGRA_88SF_NOME' THEN nullif(btrim(c.valor), '') END) AS nome,
       max(CASE WHEN c.chave = 'SINTEGRA_88SF_CNPJ' THEN nullif(korva.so_numero(c.valor), '') END) AS cnpj,
       max(CASE WHEN c.chave = 'SINTEGRA_88SF_CPF' THEN nullif(korva.so_numero(c.valor), '') END) AS cpf,
       max(CASE WHEN c.chave = 'SINTEGRA_88SF_FONE' THEN nullif(korva.so_numero(c.valor), '') END) AS fone,
       max(CASE WHEN c.chave = 'SINTEGRA_88SF_EMAIL' THEN nullif(btrim(c.valor), '') END) AS email,
       '1' AS alteracao
  FROM korva.configuracao_implantacao c
 WHERE c.chave LIKE 'SINTEGRA_88SF_%'
