-- What registers 0000 and 0005 require of the period's company, as they write it: its name, its CNPJ
-- (legal person) or CPF (natural person), state, state registration, trade name, street and district.
-- The run stops before register 0000 naming the first one missing.
SELECT e.codigo_empresa,
       e.tipo_pessoa,
       e.razao_social AS nome,
       translate(btrim(e.cgc), '.-/', '') AS cnpj_cpf,
       e.uf AS uf,
       translate(btrim(e.inscricao_estadual), '.-/', '') AS ie,
       korva.retira_espacos(e.nome_fantasia) AS fantasia,
       korva.retira_espacos(e.endereco) AS "END",
       e.bairro AS bairro
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
 WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
