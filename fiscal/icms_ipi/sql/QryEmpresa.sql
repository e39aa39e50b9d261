SELECT e.codigo_empresa,
       '(' || to_char(e.codigo_empresa, '09') || ') ' || e.razao_social AS razao,
       substr('(' || CASE WHEN e.tipo_pessoa = 'F' THEN 'CPF' ELSE 'CNPJ' END || ': '
              || korva.formata_cnpj(btrim(e.cgc)) || ', IE: '
              || korva.formata_rg_inscricao(btrim(e.inscricao_estadual), e.tipo_pessoa, e.uf) || ') '
              || e.razao_social, 1, 150) AS razao_social,
       e.uf, e.versao_pref,
       substr(korva.formata_cnpj(btrim(e.cgc)), 1, 22) AS cgc,
       korva.formata_rg_inscricao(btrim(e.inscricao_estadual), e.tipo_pessoa, e.uf) AS ie,
       rtrim(substr(substr(korva.formata_cnpj(btrim(e.cgc)), 1, 22) || ' / '
                    || korva.formata_rg_inscricao(btrim(e.inscricao_estadual), e.tipo_pessoa, e.uf), 1, 50))
         AS cgc_ie,
       e.data_vigencia_bloco_k,
       g.qtde_cgc,
       g.lista_empresa
  FROM (SELECT min(x.codigo_empresa) AS codigo_empresa,
               count(*) AS qtde_cgc,
               substr(array_to_string(array_agg(DISTINCT x.codigo_empresa ORDER BY x.codigo_empresa), ','), 1, 60)
                 AS lista_empresa
          FROM korva_fis.empresa x
         GROUP BY btrim(x.cgc), btrim(x.inscricao_estadual), x.tipo_pessoa, x.uf) g
  JOIN korva_fis.empresa e ON e.codigo_empresa = g.codigo_empresa
 WHERE korva.permissao_empresa(e.codigo_empresa) = 1
 ORDER BY razao
