-- Register 0000, the opening line of the file: the period, the establishment and its profile.
-- COD_VER by the layout's rule (cod_ver: "018" for periods from 01/01/2024, "017" before); COD_FIN
-- the purpose of the file.
-- The columns after IND_ATIV are read by the run and never written. The company's CEP and its city
-- are required: without them there is no row.
SELECT '0000' AS reg,
       CAST(:cod_ver AS varchar) AS cod_ver,
       CAST(CAST(:codigo_finalidade AS integer) AS varchar) AS cod_fin,
       to_char(a.data_inicial, 'DDMMYYYY') AS dt_ini,
       to_char(a.data_final, 'DDMMYYYY') AS dt_fin,
       substr(e.razao_social, 1, 100) AS nome,
       CASE WHEN e.tipo_pessoa = 'J' THEN translate(btrim(e.cgc), '.-/', '') ELSE ' ' END AS cnpj,
       CASE WHEN e.tipo_pessoa = 'F' THEN translate(btrim(e.cgc), '.-/', '') ELSE ' ' END AS cpf,
       e.uf AS uf,
       translate(btrim(e.inscricao_estadual), '.-/', '') AS ie,
       lpad(CAST(cid.codigo_ibge AS varchar), 7, '0') AS cod_mun,
       coalesce(e.inscricao_municipal, ' ') AS im,
       ' ' AS suframa,
       coalesce(nullif(btrim(e.perfil_efd), ''), 'B') AS ind_perfil,
       CASE WHEN coalesce(a.atividade_preponderante, 0) <> 0 THEN '1' ELSE '0' END AS ind_ativ,
       a.gera_bloco_1400 AS gera_bloco_1400,
       coalesce(a.gera_bloco_k, 0) AS gera_bloco_k,
       coalesce(a.tipo_doc_bloco_k, 0) AS tipo_doc_bloco_k,
       coalesce(a.bloco_k_completo, 0) AS bloco_k_completo,
       coalesce(a.gera_registro_c197, 0) AS gera_registro_c197,
       coalesce(a.saida_credito_registro_e110, 0) AS saida_credito_registro_e110,
       coalesce(a.saida_registro_e111, 0) AS saida_registro_e111,
       coalesce(a.devolucao_saida_debito_e110, 0) AS devolucao_saida_debito_e110,
       coalesce(a.devolucao_saida_credito_e110, 0) AS devolucao_saida_credito_e110,
       coalesce(a.devolucao_saida_e111, 0) AS devolucao_saida_e111,
       CASE a.bloco_k_completo WHEN 2 THEN '0' WHEN 0 THEN '1' ELSE '2' END AS ind_tp_leiaute
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
  JOIN korva_fin.cep c ON c.cep = translate(btrim(e.cep), '.-', '')
  JOIN korva_fin.cidade cid ON cid.codigo_cidade = c.codigo_cidade
 WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
