-- Register C115: the collection and delivery places of an output note with observation whose order
-- names a delivery place: IND_CARGA 0; the company's CNPJ or CPF, registration and city; the delivery
-- entity's CNPJ, registration (not of a foreigner), CPF and city. By note.
SELECT 'C115' AS reg,
       '0' AS ind_carga,
       CASE WHEN e.tipo_pessoa = 'J' THEN translate(btrim(e.cgc), '.-/', '') ELSE ' ' END AS cnpj_col,
       translate(btrim(e.inscricao_estadual), '.-/', '') AS ie_col,
       CASE WHEN e.tipo_pessoa = 'F' THEN translate(btrim(e.cgc), '.-/', '') ELSE ' ' END AS cpf_col,
       lpad(CAST(cid.codigo_ibge AS varchar), 7, '0') AS cod_mun_col,
       CASE WHEN d.tipo_pessoa = 'J' THEN translate(btrim(d.cgc), '.-/', '') ELSE ' ' END AS cnpj_entg,
       CASE WHEN d.tipo_pessoa = 'E' THEN ' ' ELSE coalesce(translate(btrim(d.rg_inscricao), '.-/', ''), ' ') END
         AS ie_entg,
       CASE WHEN d.tipo_pessoa = 'F' THEN translate(btrim(d.cgc), '.-/', '') ELSE ' ' END AS cpf_entg,
       coalesce(d.codigo_municipio, ' ') AS cod_mun_entg,
       n.id_nota_fiscal
  FROM korva_fis.temp_notas_c110 n
  JOIN korva_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal
  JOIN korva_ven.ordem_venda o ON o.id_ordem_venda = s.id_ordem_venda
  JOIN korva_ven.entidade d ON d.id_entidade = o.id_entidade_entrega
  JOIN korva_fis.empresa e ON e.codigo_empresa = s.codigo_empresa
  LEFT JOIN korva_fin.cep c ON c.cep = translate(btrim(e.cep), '.-', '')
  LEFT JOIN korva_fin.cidade cid ON cid.codigo_cidade = c.codigo_cidade
 WHERE n.tipo_nota = 'S'
 ORDER BY n.id_nota_fiscal
