-- DIEF record 88-23 (Anexo II): the group's ICMS-ST operations of the period whose CFOP has an
-- "Operação ST DIEF", entries first. A participant in the company's state is "DE", else "FE"; exits
-- count only "DE". The document is a CPF (three blanks first) for a person, else the CNPJ.
WITH emp AS (
  SELECT e.uf, lpad(coalesce(nullif(btrim(c.codigo_gia), ''), '0'), 6, '0') AS municipio
    FROM korva_fis.empresa e
    LEFT JOIN korva_fin.cep cp ON cp.cep = replace(e.cep, '-', '')
    LEFT JOIN korva_fin.cidade c ON c.codigo_cidade = cp.codigo_cidade
   WHERE e.codigo_empresa = :codigo_empresa
),
notas AS (
  SELECT 1 AS ordem, '1' AS natureza, n.tipo_pessoa, n.cnpj_cpf, n.uf, n.codigo_municipio, n.valor_contabil,
         coalesce(n.valor_icms_st, 0) AS valor_st, nat.operacao_st_dief AS operacao,
         CASE WHEN upper(coalesce(n.uf, '')) = upper(coalesce(e.uf, '')) THEN 'DE' ELSE 'FE' END AS tipo_natureza
    FROM korva_fis.v_nota_entrada_icms n
    JOIN korva_mat.natureza_operacao nat ON nat.cfop = n.cfop
   CROSS JOIN emp e
   WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
     AND n.data_saida_entrada BETWEEN :data_inicial AND :data_final
     AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
     AND nat.operacao_st_dief IS NOT NULL
  UNION ALL
  SELECT 2, '2', n.tipo_pessoa, n.cnpj_cpf, n.uf, n.codigo_municipio, n.valor_contabil,
         coalesce(n.valor_icms_st, 0), nat.operacao_st_dief,
         CASE WHEN upper(coalesce(n.uf, '')) = upper(coalesce(e.uf, '')) THEN 'DE' ELSE 'FE' END
    FROM korva_fis.v_nota_saida_icms n
    JOIN korva_mat.natureza_operacao nat ON nat.cfop = n.cfop
   CROSS JOIN emp e
   WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
     AND n.data_emissao BETWEEN :data_inicial AND :data_final
     AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
     AND nat.operacao_st_dief IS NOT NULL
),
linhas AS (
  SELECT n.ordem, n.natureza,
         CASE WHEN n.natureza = '1' AND n.tipo_natureza = 'FE' THEN '2' ELSE '1' END AS tipo_operacao,
         n.operacao::varchar AS numero_operacao,
         CASE WHEN n.tipo_pessoa = 'F' THEN '   ' || translate(coalesce(n.cnpj_cpf, ''), '.-', '')
              ELSE translate(coalesce(n.cnpj_cpf, ''), './-', '') END AS documento,
         upper(n.uf) AS uf,
         coalesce(n.valor_contabil, 0) AS valor_contabil,
         CASE WHEN n.natureza = '1' AND n.tipo_natureza = 'FE' THEN
                CASE WHEN n.operacao IN (1, 2, 4) THEN n.valor_st ELSE 0 END
              ELSE CASE WHEN n.operacao = 1 THEN n.valor_st ELSE 0 END END AS valor_st,
         CASE WHEN n.natureza = '1' THEN '000000'
              WHEN upper(coalesce(n.uf, '')) IN ('PA', 'EX') THEN
                lpad(coalesce((SELECT nullif(btrim(c.codigo_gia), '') FROM korva_fin.cidade c
                                WHERE c.codigo_ibge::varchar = n.codigo_municipio LIMIT 1), '0'), 6, '0')
              ELSE (SELECT e.municipio FROM emp e) END AS municipio
    FROM notas n
   WHERE (n.natureza = '1' AND ((n.tipo_natureza = 'DE' AND n.operacao <> 2) OR n.tipo_natureza = 'FE'))
      OR (n.natureza = '2' AND n.tipo_natureza = 'DE')
)
SELECT '88' AS tipo_registro, '23' AS subtipo_registro, natureza, tipo_operacao, numero_operacao, documento, uf,
       sum(valor_contabil) AS valor_contabil, sum(valor_st) AS valor_st, municipio
  FROM linhas
 GROUP BY ordem, natureza, tipo_operacao, numero_operacao, documento, uf, municipio
 ORDER BY ordem, tipo_operacao, numero_operacao, documento, uf, municipio
