-- The declaration shown: the period's own when it has one, else the newest one generated for a
-- principal period of the company's group (the starting point).
SELECT a.id_apuracao_icms, a.tipo_declaracao_dief, a.tipo_tributacao_imposto_dief, a.forma_tributacao_imposto_dief,
       a.tipo_contribuinte_dief, a.troca_municipio_dief, a.nome_contador_dief, a.cpf_contador_dief,
       a.crc_contador_dief, a.email_contador_dief, a.telefone_contador_dief, a.uf_contador_dief,
       a.usuario_geracao_dief, a.data_geracao_dief, a.gera_dados_ano_anterior
  FROM korva_fis.apuracao_icms a
 WHERE (a.id_apuracao_icms = :id_apuracao_icms AND nullif(btrim(a.tipo_declaracao_dief), '') IS NOT NULL)
    OR (a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
        AND a.tipo = 'P'
        AND a.usuario_geracao_dief IS NOT NULL
        AND NOT EXISTS (SELECT 1 FROM korva_fis.relacionamento_apuracao_icms r
                         WHERE r.id_apuracao_icms_parcial = a.id_apuracao_icms))
 ORDER BY (a.id_apuracao_icms = :id_apuracao_icms AND nullif(btrim(a.tipo_declaracao_dief), '') IS NOT NULL) DESC,
          a.id_apuracao_icms DESC
 LIMIT 1
