-- Register E112: the additional information (collection document, legal process) of each E111 entry
-- whose origin is present and not FUNDERSUL, under that entry.
SELECT 'E112' AS reg,
       coalesce(nullif(btrim(x.documento_arrecadacao), ''), ' ') AS num_da,
       coalesce(nullif(btrim(x.numero_processo), ''), ' ') AS num_proc,
       coalesce(CAST(x.origem_processo AS varchar), ' ') AS ind_proc,
       coalesce(nullif(btrim(x.descricao), ''), ' ') AS proc,
       coalesce(nullif(btrim(x.descricao_complementar), ''), ' ') AS txt_compl,
       a.id_apuracao_icms_item
  FROM korva_fis.efd_ajustes_e111(CAST(:id_apuracao_icms AS integer), CAST(:todo_lancamento AS integer)) a
  JOIN korva_fis.historico_icms_inf_adicionais x ON x.id_apuracao_icms_item = a.id_apuracao_icms_item
 WHERE a.origem IS NOT NULL AND a.origem <> 'U'
 ORDER BY a.id_apuracao_icms_item, x.id_hist_icms_adicionais
