SELECT id_hist_icms_adicionais, id_apuracao_icms_item, documento_arrecadacao, numero_processo, origem_processo,
       descricao, descricao_complementar
  FROM korva_fis.historico_icms_inf_adicionais
 WHERE id_apuracao_icms_item = :id_apuracao_icms_item
 ORDER BY id_hist_icms_adicionais
