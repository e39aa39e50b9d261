-- Register E113: one line per item line of each document attached to an E111 entry (origin present
-- and not FUNDERSUL), under that entry, with the document's own model, participant and item: no
-- participant for models 63 and 65, no subseries for the electronic models 55, 57, 63, 65 and 67, no
-- item for model 63. The participant and the material it names (id_entidade, codigo_material) feed
-- the lists of block 0.
SELECT 'E113' AS reg,
       CASE WHEN m.codigo IN ('63', '65') THEN ' ' ELSE coalesce(CAST(d.id_entidade_emitente AS varchar), ' ') END AS cod_part,
       coalesce(m.codigo, ' ') AS cod_mod,
       coalesce(nullif(btrim(d.serie), ''), ' ') AS ser,
       CASE WHEN m.codigo IN ('55', '57', '63', '65', '67') THEN ' '
            ELSE coalesce(nullif(btrim(d.subserie), ''), ' ') END AS sub,
       coalesce(CAST(d.numero_documento AS varchar), ' ') AS num_doc,
       coalesce(to_char(d.emissao, 'DDMMYYYY'), ' ') AS dt_doc,
       CASE WHEN m.codigo = '63' OR t.codigo_material IS NULL THEN ' ' ELSE 'M' || t.codigo_material END AS cod_item,
       korva.efd_valor(coalesce(t.valor_ajuste, 0)) AS vl_aj_item,
       coalesce(nullif(btrim(d.chave_acesso), ''), ' ') AS chv_doce,
       a.id_apuracao_icms_item,
       CASE WHEN m.codigo IN ('63', '65') THEN NULL ELSE d.id_entidade_emitente END AS id_entidade,
       CASE WHEN m.codigo = '63' THEN NULL ELSE t.codigo_material END AS codigo_material
  FROM korva_fis.efd_ajustes_e111(CAST(:id_apuracao_icms AS integer), CAST(:todo_lancamento AS integer)) a
  JOIN korva_fis.historico_icms_doc d ON d.id_apuracao_icms_item = a.id_apuracao_icms_item
  JOIN korva_fis.historico_icms_doc_itens t ON t.id_historico_icms_doc = d.id_historico_icms_doc
  LEFT JOIN korva_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = d.modelo
 WHERE a.origem IS NOT NULL AND a.origem <> 'U'
 ORDER BY a.id_apuracao_icms_item, d.id_historico_icms_doc, t.id_doc_item
