-- Register D160: the freight records of an output transport note, neither cancelled nor denied: the
-- sender's and the recipient's CNPJ or CPF and, for legal persons not exempt, state registration (digits
-- only, at most 14), and the municipalities of their postal codes. chave_frete binds D162.
SELECT 'D160' AS reg,
       ' ' AS despacho,
       coalesce(nullif(substr(regexp_replace(coalesce(r.cgc, ''), '[^0-9]', '', 'g'), 1, 14), ''), ' ') AS cnpj_cpf_rem,
       CASE WHEN r.tipo_pessoa = 'J' AND upper(btrim(coalesce(r.rg_inscricao, ''))) <> 'ISENTO'
            THEN coalesce(nullif(substr(regexp_replace(coalesce(r.rg_inscricao, ''), '[^0-9]', '', 'g'), 1, 14), ''), ' ')
            ELSE ' ' END AS ie_rem,
       coalesce((SELECT lpad(CAST(ci.codigo_ibge AS varchar), 7, '0') FROM korva_fin.cep ce
                   JOIN korva_fin.cidade ci ON ci.codigo_cidade = ce.codigo_cidade
                  WHERE ce.cep = translate(btrim(r.cep), '.-', '')), ' ') AS cod_mun_ori,
       coalesce(nullif(substr(regexp_replace(coalesce(d.cgc, ''), '[^0-9]', '', 'g'), 1, 14), ''), ' ') AS cnpj_cpf_dest,
       CASE WHEN d.tipo_pessoa = 'J' AND upper(btrim(coalesce(d.rg_inscricao, ''))) <> 'ISENTO'
            THEN coalesce(nullif(substr(regexp_replace(coalesce(d.rg_inscricao, ''), '[^0-9]', '', 'g'), 1, 14), ''), ' ')
            ELSE ' ' END AS ie_dest,
       coalesce((SELECT lpad(CAST(ci.codigo_ibge AS varchar), 7, '0') FROM korva_fin.cep ce
                   JOIN korva_fin.cidade ci ON ci.codigo_cidade = ce.codigo_cidade
                  WHERE ce.cep = translate(btrim(d.cep), '.-', '')), ' ') AS cod_mun_dest,
       n.chave_d100,
       CAST(n.chave_d100 || lpad(CAST(f.id_frete_ctrc AS varchar), 10, '0') AS varchar) COLLATE "C" AS chave_frete
  FROM korva_fis.efd_notas_d100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                CAST(:escopo_empresas AS integer)) n
  JOIN korva_pec.frete_ctrc f ON f.id_nota_fiscal = n.id_nota_fiscal
  LEFT JOIN korva_ven.entidade r ON r.id_entidade = f.id_entidade_remetente
  LEFT JOIN korva_ven.entidade d ON d.id_entidade = f.id_entidade_destinatario
 WHERE n.tipo_nota = 'S'
   AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')
 ORDER BY n.chave_d100 COLLATE "C", f.id_frete_ctrc
